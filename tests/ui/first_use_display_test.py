#!/usr/bin/env python3
"""What a new user does with the built program on a virtual X display under openbox, one row of
the table a case:

- double-click-list-fast, double-click-list-slow, double-click-back: a double-click on a button
  that switches windows (well within, and near the end of, the double-click time) opens the
  target, which stays open.
- click-after-switch: a single click on the new window, as soon as the double-click time since
  the click that opened it is over, is a click.

usage: first_use_display_test.py ROW PROGRAM
"""

import sys
import time

from desktop_session import (LIST_BACK, MAIN_TO_LIST, Failure, VirtualDesktop, activate,
                             only_window, run, run_table_test, running, wait_for_focus)

# Qt's double-click time where the desktop sets none, as under a bare window manager.
DOUBLE_CLICK_MS = 400


def double_click(env, window, point, gap_ms):
    """Two clicks at a point of the window, gap_ms from the first press to the second."""
    run(env, "xdotool", "mousemove", "--window", window, str(point[0]), str(point[1]),
        "click", "--repeat", "2", "--delay", str(gap_ms), "1")


def stays(env, name, seconds):
    """The named window is and remains the only one open for a while: a bounce back would
    have shown by then."""
    window = only_window(env, name)
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if only_window(env, name) != window:
            raise Failure(f"{name} window replaced")
        time.sleep(0.05)
    return window


def double_click_row(start, button, target, gap_ms):
    def row(env):
        window = only_window(env, "main")
        activate(env, window)
        if start == "list":
            run(env, "xdotool", "mousemove", "--window", window, *map(str, MAIN_TO_LIST),
                "click", "1")
            window = only_window(env, "list")
            wait_for_focus(env, window)
            # Past the double-click time of the click that opened it.
            time.sleep(DOUBLE_CLICK_MS / 1000)
        double_click(env, window, button, gap_ms)
        stays(env, target, 2 * DOUBLE_CLICK_MS / 1000)
    return row


def click_after_switch(env):
    window = only_window(env, "main")
    activate(env, window)
    run(env, "xdotool", "mousemove", "--window", window, *map(str, MAIN_TO_LIST), "click", "1")
    opened = time.monotonic()
    window = only_window(env, "list")
    # The first moment the click is no longer the second half of a double-click.
    time.sleep(max(0.0, opened + DOUBLE_CLICK_MS / 1000 + 0.05 - time.monotonic()))
    run(env, "xdotool", "mousemove", "--window", window, *map(str, LIST_BACK), "click", "1")
    only_window(env, "main")


ROWS = {
    "double-click-list-fast": double_click_row("main", MAIN_TO_LIST, "list", 40),
    "double-click-list-slow": double_click_row("main", MAIN_TO_LIST, "list", 300),
    "double-click-back": double_click_row("list", LIST_BACK, "main", 100),
    "click-after-switch": click_after_switch,
}


def main():
    row, program = sys.argv[1], sys.argv[2]
    with VirtualDesktop() as desktop, running(program, desktop.env):
        ROWS[row](desktop.env)
    print(f"{row}: ok")


if __name__ == "__main__":
    run_table_test(main, ROWS)
