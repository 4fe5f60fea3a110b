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

Both run the same for the yardstick, Qt's own line edit with the same length limit alone in a
window (PLAIN_LINE_EDIT, and its twin in process), which pays the clipboard's transfer alike.
The targets are the user's: each key, Ctrl+V included, drawn (or done) within a tenth of a
second, and no work at rest; each of the program's figures that misses one is named.

usage: paste_benchmark.py PROGRAM IN_PROCESS_BENCHMARK PLAIN_LINE_EDIT [LENGTH...]
"""

import subprocess
import sys
import time

from desktop_session import (VirtualDesktop, activate, kill, only_window, processor_seconds,
                             running, wait_for)

LENGTHS = [100_000, 300_000, 1_000_000, 10_000_000]
QUIET = 0.1
IDLE_SECONDS = 5.0
# A key answers within a tenth of a second, which a user still takes for at once.
KEY_LIMIT_MS = 100
# At rest, the processor time of a stray timer's tick now and then at most.
IDLE_LIMIT_PERCENT = 1.0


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
    """(busy after Ctrl+V, busy after Backspace) in seconds, None when stuck; idle in % of a
    core."""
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
    return paste, key, idle


def ms(seconds):
    return "   stuck" if seconds is None else f"{seconds * 1000:8.0f} ms"


def misses(length, paste, key, idle):
    """The program's figures that miss their targets, one line each."""
    lines = [f"MISSES: {length} pasted: {what} done after {ms(seconds).strip()}"
             for what, seconds in (("Ctrl+V", paste), ("Backspace", key))
             if seconds is None or seconds * 1000 > KEY_LIMIT_MS]
    if idle > IDLE_LIMIT_PERCENT:
        lines.append(f"MISSES: {length} pasted: idle at {idle:.1f} % of a core")
    return lines


def main():
    program, in_process, plain = sys.argv[1:4]
    lengths = [int(value) for value in sys.argv[4:]] or LENGTHS
    with VirtualDesktop() as desktop:
        env = desktop.env
        print("in process, the program's own clipboard:", flush=True)
        subprocess.run([in_process, str(KEY_LIMIT_MS), *map(str, lengths)],
                       env=dict(env, QT_QPA_PLATFORM="xcb"), check=True)
        print("pasting from xclip:", flush=True)
        missed = []
        for length in lengths:
            for name, measured in (("program", program), ("QLineEdit", plain)):
                paste, key, idle = end_to_end(measured, env, length)
                print(f"{name:9} {length:9d} pasted: busy {ms(paste)} after Ctrl+V, {ms(key)} "
                      f"after Backspace, idle {idle:4.1f} % of a core", flush=True)
                if measured is program:
                    missed += misses(length, paste, key, idle)
        print(f"targets for the program: Ctrl+V and the next key each done within "
              f"{KEY_LIMIT_MS} ms; idle under {IDLE_LIMIT_PERCENT:.1f} % of a core")
        print("\n".join(missed) if missed else "every figure meets its target")


if __name__ == "__main__":
    main()
