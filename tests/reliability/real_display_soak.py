#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

"""Uses the built program for a long while on a virtual X display, as a user would.

Drives it with xdotool through full cycles main -> list -> main -> About -> main, with a query,
the help shown (and on every other cycle hidden again) and a selection on the way. After every
switch exactly one window of the program is open. Its resident memory is read after the tenth
and after the last cycle, each time with the main window back and idle; with an allowance given,
the last figure may exceed the tenth by at most that much. A close request from the window
manager must then end the program with status 0.

usage: real_display_soak.py PROGRAM CYCLES [ALLOWANCE_KIB]
"""

import subprocess
import sys
import time

from desktop_session import (Failure, VirtualDesktop, activate, close_ends_program,
                             exit_on_failure, run, running, wait_for)

MAIN = "Nomerograf 2.0"
LIST = "Список"
ABOUT = "О программе!"

# Control centres in client coordinates, from the windows' twips geometry.
MAIN_QUERY = (120, 74)
MAIN_HELP = (76, 236)  # "Помощь" and "Скрыть " share this place
MAIN_TO_ABOUT = (188, 236)
MAIN_TO_LIST = (308, 236)
LIST_FIRST_ENTRIES = (100, 46)
LIST_ENTRY_HEIGHT = 16
LIST_HELP = (68, 260)
LIST_HIDE_HELP = (188, 260)
LIST_BACK = (308, 260)
ABOUT_OK = (184, 220)

MEASURED_AFTER = 10
# Long enough for the program to finish drawing and go idle before its memory is read.
SETTLE_SECONDS = 1.0
STEP_TIMEOUT = 20.0


def xdotool(env, *arguments):
    try:
        done = subprocess.run(["xdotool", *arguments], env=env, capture_output=True, text=True,
                              timeout=STEP_TIMEOUT, check=False)
    except subprocess.TimeoutExpired:
        raise Failure(f"xdotool {' '.join(arguments)}: no answer in {STEP_TIMEOUT} s") from None
    if done.returncode != 0:
        raise Failure(f"xdotool {' '.join(arguments)}: {done.stderr.strip()}")
    return done.stdout


def clicks(window, *points):
    """xdotool arguments that click at each point of window in turn. Between two clicks lie
    30 ms, still far faster than a hand moves, instead of xdotool's tenth of a second; with
    next to nothing between them, X and Qt now and then lose a click."""
    arguments = []
    for x, y in points:
        arguments += ["mousemove", "--window", window, str(x), str(y),
                      "click", "--delay", "30", "1"]
    return arguments


def switched_to(env, app, title):
    """Waits for the window titled title; it must then be the program's only window on screen."""
    escaped = "^" + title.replace(".", "\\.") + "$"
    # Polled here rather than with xdotool's --sync, which looks only twice a second.
    window = wait_for(f"the window {title!r}", lambda: (run(
        env, "xdotool", "search", "--onlyvisible", "--name", escaped) or "").split()[:1],
        timeout=STEP_TIMEOUT)[0]
    windows = (run(env, "xdotool", "search", "--onlyvisible", "--pid", str(app.pid))
               or "").split()
    if windows != [window]:
        raise Failure(f"{len(windows)} windows open after the switch to {title!r}")
    # A click sent before the window manager has taken the window on and focused it may land
    # where the window was not yet, and be lost.
    wait_for(f"the focus in {title!r}", lambda: (
        run(env, "xdotool", "getwindowfocus") or "").strip() == window, timeout=STEP_TIMEOUT)
    return window


def cycle(env, app, number):
    """One full cycle, from the main window back to it; returns the main window reached."""
    main = switched_to(env, app, MAIN)
    # The help is shown and hidden with other input between, so the two clicks on its place are
    # never one double-click.
    hide_help = [MAIN_HELP] * (number % 2)
    xdotool(env, *clicks(main, MAIN_HELP, MAIN_QUERY), "key", "7", "7", "Return",
            *clicks(main, *hide_help, MAIN_TO_LIST))

    region_list = switched_to(env, app, LIST)
    entry = (LIST_FIRST_ENTRIES[0], LIST_FIRST_ENTRIES[1] + number % 4 * LIST_ENTRY_HEIGHT)
    help_clicks = [LIST_HELP] + [LIST_HIDE_HELP] * (number % 2)
    xdotool(env, *clicks(region_list, entry, *help_clicks, LIST_BACK))

    main = switched_to(env, app, MAIN)
    xdotool(env, *clicks(main, MAIN_TO_ABOUT))

    about = switched_to(env, app, ABOUT)
    xdotool(env, *clicks(about, ABOUT_OK))
    return switched_to(env, app, MAIN)


def resident_kib(app):
    time.sleep(SETTLE_SECONDS)
    with open(f"/proc/{app.pid}/status", encoding="ascii") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise Failure("no resident memory figure for the program")


def main():
    program, cycles = sys.argv[1], int(sys.argv[2])
    allowance = int(sys.argv[3]) if len(sys.argv) > 3 else None
    if cycles <= MEASURED_AFTER:
        raise Failure(f"needs more than {MEASURED_AFTER} cycles")
    with VirtualDesktop() as desktop, running(program, desktop.env) as app:
        env = desktop.env
        started = time.monotonic()
        early = None
        for number in range(1, cycles + 1):
            window = cycle(env, app, number)
            if number == MEASURED_AFTER:
                early = resident_kib(app)
        late = resident_kib(app)
        print(f"{cycles} full cycles ({4 * cycles} switches) in "
              f"{time.monotonic() - started:.0f} s; resident memory after cycle "
              f"{MEASURED_AFTER}: {early} KiB, after cycle {cycles}: {late} KiB "
              f"({late - early:+d} KiB)")
        if allowance is not None and late - early > allowance:
            raise Failure(f"resident memory grew by {late - early} KiB, "
                          f"more than {allowance} KiB")

        activate(env, window)
        close_ends_program(env, app, "a close request after the soak")


if __name__ == "__main__":
    exit_on_failure(main)
