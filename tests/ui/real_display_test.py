#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

"""Runs the built program on a virtual X display under a window manager, as a user would.

Checks that the main window appears with its title, client size and position, that a code
typed with the keyboard and Enter is answered, and that a close request from the window
manager ends the program with status 0. Saves a screenshot of the window.

usage: real_display_test.py PROGRAM SCREENSHOT.png
"""

import sys

from desktop_session import (FORMS, MAIN_ANSWER, MAIN_QUERY_BOX, Failure, VirtualDesktop,
                             activate, blue, capture, close_ends_program, dark, exit_on_failure,
                             inside_text_box, run, running, save_screenshot, span, wait_for,
                             window_info, windows_titled)

TITLE = FORMS["main"].title
CLIENT_SIZE = FORMS["main"].size
CLIENT_POSITION = FORMS["main"].position
INPUT_RECT = inside_text_box(MAIN_QUERY_BOX)


def main():
    program, screenshot = sys.argv[1], sys.argv[2]
    with VirtualDesktop() as desktop, running(program, desktop.env) as app:
        env = desktop.env
        window = wait_for("the main window", lambda: windows_titled(env, TITLE)[:1])[0]
        x, y, width, height = window_info(env, window)
        if (width, height) != CLIENT_SIZE:
            raise Failure(f"client area is {width}x{height}, not {CLIENT_SIZE}")
        if (x, y) != CLIENT_POSITION:
            raise Failure(f"client area opened at {x},{y}, not {CLIENT_POSITION}")
        title = (run(env, "xdotool", "getwindowname", window) or "").strip()
        if title != TITLE:
            raise Failure(f"window title is {title!r}")

        activate(env, window)
        if capture(env, window).points(MAIN_ANSWER, blue):
            raise Failure("the answer label is not empty at start")

        run(env, "xdotool", "type", "--delay", "30", "77")
        # The blinking cursor is a single upright line; typed text is wider.
        wait_for("the typed query", lambda: span(
            capture(env, window).points(INPUT_RECT, dark)) > 8)
        run(env, "xdotool", "key", "Return")
        answer = wait_for("the answer", lambda: capture(env, window).points(MAIN_ANSWER, blue))
        # "Москва" in 18.75 pt, centred in the label.
        columns = [x for x, _ in answer]
        centre = (max(columns) + min(columns)) / 2
        label_centre = MAIN_ANSWER[0] + MAIN_ANSWER[2] / 2
        if not 50 < span(answer) < 250 or abs(centre - label_centre) > 8:
            raise Failure(f"answer ink spans {span(answer)} px around {centre}, "
                          "not a centred word")
        if span(capture(env, window).points(INPUT_RECT, dark)) > 2:
            raise Failure("the text box still holds the query")

        save_screenshot(env, window, screenshot)
        close_ends_program(env, app, "the close request")
    print("real display: ok")


if __name__ == "__main__":
    exit_on_failure(main)
