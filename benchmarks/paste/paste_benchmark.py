#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

"""A huge paste into the main window's text box on a virtual X display under openbox, the
desktop the display tests use. Texts of "Москва " over and over, at each length:

- in process (IN_PROCESS_BENCHMARK): the time Ctrl+V and the keys after it take until drawn;
- the built program, driven as a user would: xclip holds the text on the clipboard, xdotool
  presses Ctrl+V, and the program's processor time is read from /proc. Prints how long it stays
  busy after the paste (until it has used no processor time for a tenth of a second), how long
  it then takes to answer a key (from the key to the end of the work it causes), and its use of
  a core over five seconds of doing nothing.

usage: paste_benchmark.py PROGRAM IN_PROCESS_BENCHMARK [LENGTH...]
"""

import subprocess
import sys
import time

from desktop_session import (VirtualDesktop, activate, kill, only_window, processor_seconds,
                             running, wait_for)

LENGTHS = [100_000, 300_000, 1_000_000, 10_000_000]
QUIET = 0.1
IDLE_SECONDS = 5.0


def busy_after(pid, started, timeout=900.0):
    """Seconds from started to the end of the last work before a quiet tenth of a second."""
    last, last_change = processor_seconds(pid), time.monotonic()
    deadline = started + timeout
    while time.monotonic() < deadline:
        time.sleep(0.005)
        now = processor_seconds(pid)
        if now != last:
            last, last_change = now, time.monotonic()
        elif time.monotonic() - last_change >= QUIET:
            return last_change - started
    return None


def end_to_end(program, env, length):
    text = ("Москва " * (length // 7 + 1))[:length]
    with running(program, env) as app:
        window = only_window(env, "main")
        activate(env, window)
        busy_after(app.pid, time.monotonic())
        clip = subprocess.Popen(["xclip", "-selection", "clipboard", "-quiet"], env=env,
                                stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        clip.stdin.write(text.encode())
        clip.stdin.close()
        wait_for("the clipboard", lambda: subprocess.run(
            ["xclip", "-selection", "clipboard", "-o", "-t", "TARGETS"], env=env,
            capture_output=True, check=False).returncode == 0)
        started = time.monotonic()
        subprocess.run(["xdotool", "key", "ctrl+v"], env=env, check=True)
        paste = busy_after(app.pid, started)
        started = time.monotonic()
        subprocess.run(["xdotool", "key", "BackSpace"], env=env, check=True)
        key = busy_after(app.pid, started)
        before = processor_seconds(app.pid)
        time.sleep(IDLE_SECONDS)
        idle = (processor_seconds(app.pid) - before) / IDLE_SECONDS * 100
        kill(clip)

    def ms(seconds):
        return "stuck" if seconds is None else f"{seconds * 1000:8.0f} ms"
    print(f"{length:9d} pasted: busy {ms(paste)} after Ctrl+V, {ms(key)} after Backspace, "
          f"idle {idle:4.1f} % of a core", flush=True)


def main():
    program, in_process = sys.argv[1], sys.argv[2]
    lengths = [int(value) for value in sys.argv[3:]] or LENGTHS
    with VirtualDesktop() as desktop:
        env = desktop.env
        print("in process, the program's own clipboard:", flush=True)
        subprocess.run([in_process, *map(str, lengths)], env=dict(env, QT_QPA_PLATFORM="xcb"),
                       check=True)
        print("the program, pasting from xclip:", flush=True)
        for length in lengths:
            end_to_end(program, env, length)


if __name__ == "__main__":
    main()
