#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

"""Starts the built program twice on a virtual X display, once as it is and once with Qt's own
command-line options, and finds its main and list windows the same: the program reads no
command line, so no option can mirror its layouts, rename or move its windows.

usage: command_line_display_test.py PROGRAM
"""

import sys

from desktop_session import (MAIN_QUERY_BOX, MAIN_TO_LIST, Failure, VirtualDesktop, activate,
                             capture, click,
                             close_ends_program, exit_on_failure, run, running, wait_for,
                             window_info, windows_titled)

QT_OPTIONS = ["-reverse", "-qwindowtitle", "X", "-qwindowgeometry", "100x100+0+0",
              "-style", "windows"]
# The text box, whose cursor blinks; everything else must be the same pixel for pixel.
BLINKING = MAIN_QUERY_BOX


def window_seen(env, title):
    window = wait_for(f"the window {title!r}", lambda: windows_titled(env, title)[:1])[0]
    activate(env, window)
    return window, window_info(env, window), capture(env, window)


def both_windows(program, env, *arguments):
    """What the main and list windows look like when the program starts with the arguments."""
    # The pointer is left where the last run clicked, over a button it would light up.
    run(env, "xdotool", "mousemove", "0", "0")
    with running(program, env, *arguments) as app:
        main = window_seen(env, "Nomerograf 2.0")
        click(env, main[0], MAIN_TO_LIST)
        run(env, "xdotool", "mousemove", "0", "0")
        region_list = window_seen(env, "Список")
        close_ends_program(env, app, "a close request")
    return main[1:], region_list[1:]


def differing_pixels(one, other, masked=None):
    left, top, width, height = masked or (0, 0, 0, 0)
    return sum(1 for y in range(one.height) for x in range(one.width)
               if not (left <= x < left + width and top <= y < top + height)
               and one.pixel(x, y) != other.pixel(x, y))


def main():
    program = sys.argv[1]
    with VirtualDesktop() as desktop:
        env = desktop.env
        plain = both_windows(program, env)
        optioned = both_windows(program, env, *QT_OPTIONS)
    for name, (place, image), (other_place, other_image), masked in (
            ("main window", plain[0], optioned[0], BLINKING),
            ("list window", plain[1], optioned[1], None)):
        if place != other_place:
            raise Failure(f"the {name} opened at {other_place}, not {place}")
        different = differing_pixels(image, other_image, masked)
        if different:
            raise Failure(f"the {name} differs in {different} pixels")
        print(f"{name}: the same place {place} and the same pixels")
    print("command line ignored: ok")


if __name__ == "__main__":
    exit_on_failure(main)
