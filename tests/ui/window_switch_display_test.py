#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

"""Walks the built program through all three windows on a virtual X display, as a user would.

Main window -> "Список" -> the list window, where End picks the last region and "Помощь"
shows the help text -> "Обратно" -> main window -> "О программе" -> the About window, left
with Enter on its focused "ОК" -> main window -> "Список" again, and a close request from the
window manager there ends the program with status 0. Every window is checked for its title,
client size and position, and only one window is ever open. Saves a screenshot of each.

usage: window_switch_display_test.py PROGRAM SCREENSHOT_FOLDER
"""

import os
import sys

from desktop_session import (FORMS, LIST_BACK, LIST_CODE, LIST_HELP, LIST_HELP_TEXT, LIST_NAME,
                             MAIN_TO_ABOUT, MAIN_TO_LIST, Failure, VirtualDesktop, activate,
                             capture, click, close_ends_program, exit_on_failure, motif_hints,
                             near, only_window, run, running, save_screenshot, wait_for,
                             window_info, x_property)

# _MOTIF_WM_HINTS: the flag saying functions are given, and the functions' bits.
MWM_FLAG_FUNCTIONS = 0x1
MWM_FUNC_MINIMIZE, MWM_FUNC_MAXIMIZE, MWM_FUNC_CLOSE = 0x8, 0x10, 0x20


def the_only_window(env, name):
    """Waits until the one open window is the named one, checks its place and returns it."""
    form = FORMS[name]
    window = only_window(env, name)
    x, y, width, height = window_info(env, window)
    if (width, height) != form.size:
        raise Failure(f"{form.title!r}: client area is {width}x{height}, not {form.size}")
    if (x, y) != form.position:
        raise Failure(f"{form.title!r}: client area opened at {x},{y}, not {form.position}")
    activate(env, window)
    return window


def main():
    program, folder = sys.argv[1], sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    with VirtualDesktop() as desktop, running(program, desktop.env) as app:
        env = desktop.env
        main_window = the_only_window(env, "main")
        click(env, main_window, MAIN_TO_LIST)

        list_window = the_only_window(env, "list")
        if "_NET_WM_WINDOW_TYPE_UTILITY" not in (
                x_property(env, list_window, "_NET_WM_WINDOW_TYPE") or ""):
            raise Failure("the list window is not kept off the taskbar")
        if "Icon (32 x 32)" not in (x_property(env, list_window, "_NET_WM_ICON") or ""):
            raise Failure("the list window carries no 32x32 icon")
        if capture(env, list_window).points(LIST_CODE, near((192, 0, 0))):
            raise Failure("the code label is not empty at start")
        # The focus starts in the list, so End picks its last entry.
        run(env, "xdotool", "key", "End")
        code = wait_for("the picked code", lambda: capture(env, list_window).points(
            LIST_CODE, near((192, 0, 0))))
        name = capture(env, list_window).points(LIST_NAME, near((0, 128, 0)))
        columns = [x for x, _ in code]
        if not name or max(columns) - min(columns) < 40:
            raise Failure("the last entry's name and its code range are not both shown")
        save_screenshot(env, list_window, os.path.join(folder, "list_window.png"))

        click(env, list_window, LIST_HELP)
        wait_for("the help text", lambda: capture(env, list_window).points(
            LIST_HELP_TEXT, near((0, 0, 255))))
        save_screenshot(env, list_window, os.path.join(folder, "list_window_help.png"))
        click(env, list_window, LIST_BACK)

        main_window = the_only_window(env, "main")
        click(env, main_window, MAIN_TO_ABOUT)

        about = the_only_window(env, "about")
        hints = motif_hints(env, about)
        if hints is None or not hints[0] & MWM_FLAG_FUNCTIONS or hints[1] & (
                MWM_FUNC_CLOSE | MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE):
            raise Failure("the About window does not ask to go without title-bar buttons")
        save_screenshot(env, about, os.path.join(folder, "about_window.png"))
        # "ОК" starts with the focus.
        run(env, "xdotool", "key", "Return")

        main_window = the_only_window(env, "main")
        click(env, main_window, MAIN_TO_LIST)
        the_only_window(env, "list")
        close_ends_program(env, app, "a close request for the list window")
    print("window switches on a real display: ok")


if __name__ == "__main__":
    exit_on_failure(main)
