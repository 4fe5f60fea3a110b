#!/usr/bin/env python3
"""Runs the built program on a virtual X display under a window manager, as a user would.

Checks that the main window appears with its title, client size and position, that a code
typed with the keyboard and Enter is answered, and that a close request from the window
manager ends the program with status 0. Saves a screenshot of the window.

usage: real_display_test.py PROGRAM SCREENSHOT.png
"""

import os
import select
import struct
import subprocess
import sys
import tempfile
import time
import zlib

TITLE = "Nomerograf 2.0"
CLIENT_SIZE = (370, 274)
CLIENT_POSITION = (241, 222)
# Rectangles in client coordinates: the answer label (inside its frame) and the text box.
ANSWER_RECT = (16, 128, 337, 65)
# Inside the text box's frame: only its text and its cursor are dark there.
INPUT_RECT = (19, 67, 203, 15)
TIMEOUT = 20.0


class Failure(Exception):
    pass


def wait_for(what, probe, timeout=TIMEOUT):
    """Polls probe until it returns something true, or fails after timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(0.05)


def run(env, *command):
    done = subprocess.run(command, env=env, capture_output=True, text=True, check=False)
    return done.stdout if done.returncode == 0 else None


class VirtualDesktop:
    """An Xvfb server on a free display number, with openbox managing its windows unless a
    bare display is asked for."""

    def __init__(self, window_manager=True):
        self.window_manager = window_manager
        self.processes = []
        self.env = None
        self.runtime = None

    def __enter__(self):
        read_end, write_end = os.pipe()
        self.processes.append(subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
             "-nolisten", "tcp"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + TIMEOUT
        while not number.endswith(b"\n"):
            if not select.select([read_end], [], [], max(0, deadline - time.monotonic()))[0]:
                raise Failure("Xvfb did not report its display")
            chunk = os.read(read_end, 16)
            if not chunk:
                raise Failure("Xvfb ended before reporting its display")
            number += chunk
        os.close(read_end)

        self.env = {key: value for key, value in os.environ.items()
                    if key not in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY")}
        self.env["DISPLAY"] = ":" + number.decode().strip()
        self.runtime = tempfile.TemporaryDirectory(prefix="nomerograf-display-")
        self.env["XDG_RUNTIME_DIR"] = self.runtime.name
        if self.window_manager:
            self.processes.append(subprocess.Popen(
                ["openbox"], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
            wait_for("the window manager", lambda: "window id" in (
                run(self.env, "xprop", "-root", "_NET_SUPPORTING_WM_CHECK") or ""))
        return self

    def __exit__(self, *_):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        if self.runtime is not None:
            self.runtime.cleanup()


def window_info(env, window):
    text = run(env, "xwininfo", "-id", window) or ""
    fields = {}
    for line in text.splitlines():
        key, _, value = line.strip().partition(":")
        fields[key] = value.strip()
    return (int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"]),
            int(fields["Width"]), int(fields["Height"]))


def frame_of(env, window):
    """The window manager's frame around a client window: its ancestor just below the root."""
    while True:
        text = run(env, "xwininfo", "-tree", "-id", window) or ""
        ids = {key.strip(): value.split()[0] for key, _, value in
               (line.partition(":") for line in text.splitlines())
               if key.strip() in ("Root window id", "Parent window id")}
        if ids.get("Parent window id") in (None, ids.get("Root window id")):
            return window
        window = ids["Parent window id"]


def capture(env, window):
    """The window's pixels as (width, height, rows of (r, g, b)), read from an xwd dump."""
    command = ["xwd", "-silent", "-id", window]
    data = subprocess.run(command, env=env, capture_output=True, check=True).stdout
    header = struct.unpack(">25I", data[:100])
    header_size, width, height = header[0], header[4], header[5]
    byte_order, bits_per_pixel, bytes_per_line = header[7], header[11], header[12]
    masks, colours = header[14:17], header[19]
    if bits_per_pixel not in (24, 32):
        raise Failure(f"unexpected {bits_per_pixel} bits per pixel in the screenshot")
    step = bits_per_pixel // 8
    shifts = [(mask & -mask).bit_length() - 1 for mask in masks]
    pixels = data[header_size + 12 * colours:]
    order = "little" if byte_order == 0 else "big"
    rows = []
    for y in range(height):
        line = pixels[y * bytes_per_line:y * bytes_per_line + width * step]
        values = (int.from_bytes(line[x:x + step], order) for x in range(0, len(line), step))
        rows.append([tuple((value & mask) >> shift for mask, shift in zip(masks, shifts))
                     for value in values])
    return width, height, rows


def write_png(path, image):
    width, height, rows = image
    raw = b"".join(b"\0" + bytes(channel for pixel in row for channel in pixel) for row in rows)

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body)))

    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


def ink(image, rect, is_ink):
    """The columns of the ink pixels inside rect."""
    _, _, rows = image
    left, top, width, height = rect
    return [x for y in range(top, top + height) for x in range(left, left + width)
            if is_ink(rows[y][x])]


def blue(pixel):
    r, g, b = pixel
    return b > 150 and r < 100 and g < 100


def dark(pixel):
    return max(pixel) < 160


def span(columns):
    return max(columns) - min(columns) if columns else 0


def close_ends_program(env, app, what):
    """Asks the window manager to close the active window; the program must end with status 0."""
    run(env, "xdotool", "key", "--clearmodifiers", "alt+F4")
    try:
        status = app.wait(timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        raise Failure(f"the program did not end on {what}") from None
    if status != 0:
        raise Failure(f"the program ended with status {status}")


def exit_on_failure(test):
    """Runs test; a Failure is reported on stderr and ends the script with status 1."""
    try:
        test()
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        sys.exit(1)


def main():
    program, screenshot = sys.argv[1], sys.argv[2]
    with VirtualDesktop() as desktop:
        env = desktop.env
        app = subprocess.Popen([program], env=env)
        try:
            window = wait_for("the main window", lambda: (run(
                env, "xdotool", "search", "--onlyvisible", "--name", "^Nomerograf 2\\.0$")
                or "").split()[:1])[0]
            x, y, width, height = window_info(env, window)
            if (width, height) != CLIENT_SIZE:
                raise Failure(f"client area is {width}x{height}, not {CLIENT_SIZE}")
            if (x, y) != CLIENT_POSITION:
                raise Failure(f"client area opened at {x},{y}, not {CLIENT_POSITION}")
            title = (run(env, "xdotool", "getwindowname", window) or "").strip()
            if title != TITLE:
                raise Failure(f"window title is {title!r}")

            run(env, "xdotool", "windowactivate", "--sync", window)
            wait_for("keyboard focus", lambda: (run(env, "xdotool", "getwindowfocus")
                                                or "").strip() == window)
            if ink(capture(env, window), ANSWER_RECT, blue):
                raise Failure("the answer label is not empty at start")

            run(env, "xdotool", "type", "--delay", "30", "77")
            # The blinking cursor is a single upright line; typed text is wider.
            wait_for("the typed query", lambda: span(
                ink(capture(env, window), INPUT_RECT, dark)) > 8)
            run(env, "xdotool", "key", "Return")
            answer = wait_for("the answer", lambda: ink(capture(env, window), ANSWER_RECT, blue))
            # "Москва" in 18.75 pt, centred in the label.
            width = span(answer)
            centre = (max(answer) + min(answer)) / 2
            label_centre = ANSWER_RECT[0] + ANSWER_RECT[2] / 2
            if not 50 < width < 250 or abs(centre - label_centre) > 8:
                raise Failure(f"answer ink spans {width} px around {centre}, not a centred word")
            if span(ink(capture(env, window), INPUT_RECT, dark)) > 2:
                raise Failure("the text box still holds the query")

            write_png(screenshot, capture(env, frame_of(env, window)))
            print(f"screenshot saved to {screenshot}")

            close_ends_program(env, app, "the close request")
        finally:
            if app.poll() is None:
                app.kill()
                app.wait()
    print("real display: ok")


if __name__ == "__main__":
    exit_on_failure(main)
