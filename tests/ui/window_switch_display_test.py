#!/usr/bin/env python3
"""Walks the built program through all three windows on a virtual X display, as a user would.

Main window -> "Список" -> the list window, where End picks the last region and "Помощь"
shows the help text -> "Обратно" -> main window -> "О программе" -> the About window, left
with Enter on its focused "ОК" -> main window -> "Список" again, and a close request from the
window manager there ends the program with status 0. Every window is checked for its title,
client size and position, and only one window is ever open. Saves a screenshot of each.

usage: window_switch_display_test.py PROGRAM SCREENSHOT_FOLDER
"""

import os
import subprocess
import sys

# The shared helpers are imported from the source tree, which must stay free of build output.
sys.dont_write_bytecode = True
from real_display_test import (Failure, VirtualDesktop, capture, close_ends_program,
                               exit_on_failure, frame_of, ink, run, wait_for, window_info,
                               write_png)

MAIN = ("Nomerograf 2.0", (370, 274), (241, 222))
LIST = ("Список", (377, 297), (224, 205))
ABOUT = ("О программе!", (347, 248), (207, 222))
TITLES = [MAIN[0], LIST[0], ABOUT[0]]

# Button centres, in client coordinates.
MAIN_TO_LIST = (308, 236)
MAIN_TO_ABOUT = (188, 236)
LIST_HELP = (68, 260)
LIST_BACK = (308, 260)
# Label rectangles in client coordinates (the frame's origin added for the framed ones).
LIST_NAME = (16, 128, 345, 41)
LIST_CODE = (80, 176, 209, 41)
LIST_HELP_TEXT = (8, 8, 353, 33)

# _MOTIF_WM_HINTS: the flag saying functions are given, and the functions' bits.
MWM_FLAG_FUNCTIONS = 0x1
MWM_FUNC_MINIMIZE, MWM_FUNC_MAXIMIZE, MWM_FUNC_CLOSE = 0x8, 0x10, 0x20


def near(colour, tolerance=40):
    return lambda pixel: all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


def open_windows(env):
    found = []
    for title in TITLES:
        ids = (run(env, "xdotool", "search", "--onlyvisible", "--name",
                   "^" + title.replace(".", "\\.") + "$") or "").split()
        found += [(title, window) for window in ids]
    return found


def the_only_window(env, expected):
    """Waits until the one open window is the expected one, checks its place and returns it."""
    title, size, position = expected

    def probe():
        windows = open_windows(env)
        return windows[0][1] if len(windows) == 1 and windows[0][0] == title else None

    window = wait_for(f"{title!r} as the only open window", probe)
    x, y, width, height = window_info(env, window)
    if (width, height) != size:
        raise Failure(f"{title!r}: client area is {width}x{height}, not {size}")
    if (x, y) != position:
        raise Failure(f"{title!r}: client area opened at {x},{y}, not {position}")
    run(env, "xdotool", "windowactivate", "--sync", window)
    wait_for(f"keyboard focus in {title!r}",
             lambda: (run(env, "xdotool", "getwindowfocus") or "").strip() == window)
    return window


def click(env, window, point):
    run(env, "xdotool", "mousemove", "--window", window, str(point[0]), str(point[1]),
        "click", "1")


def property_text(env, window, name):
    return run(env, "xprop", "-id", window, name) or ""


def motif_functions(env, window):
    """The functions a window asks the window manager for, or None when it leaves them open."""
    text = property_text(env, window, "_MOTIF_WM_HINTS")
    if "=" not in text:
        return None
    fields = [int(field, 16) for field in text.split("=", 1)[1].split(",")]
    return fields[1] if fields[0] & MWM_FLAG_FUNCTIONS else None


def save(env, window, path):
    write_png(path, capture(env, frame_of(env, window)))
    print(f"screenshot saved to {path}")


def main():
    program, folder = sys.argv[1], sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    with VirtualDesktop() as desktop:
        env = desktop.env
        app = subprocess.Popen([program], env=env)
        try:
            main_window = the_only_window(env, MAIN)
            click(env, main_window, MAIN_TO_LIST)

            list_window = the_only_window(env, LIST)
            if "_NET_WM_WINDOW_TYPE_UTILITY" not in property_text(
                    env, list_window, "_NET_WM_WINDOW_TYPE"):
                raise Failure("the list window is not kept off the taskbar")
            if "Icon (32 x 32)" not in property_text(env, list_window, "_NET_WM_ICON"):
                raise Failure("the list window carries no 32x32 icon")
            if ink(capture(env, list_window), LIST_CODE, near((192, 0, 0))):
                raise Failure("the code label is not empty at start")
            # The focus starts in the list, so End picks its last entry.
            run(env, "xdotool", "key", "End")
            code = wait_for("the picked code", lambda: ink(
                capture(env, list_window), LIST_CODE, near((192, 0, 0))))
            name = ink(capture(env, list_window), LIST_NAME, near((0, 128, 0)))
            if not name or max(code) - min(code) < 40:
                raise Failure("the last entry's name and its code range are not both shown")
            save(env, list_window, os.path.join(folder, "list_window.png"))

            click(env, list_window, LIST_HELP)
            wait_for("the help text", lambda: ink(
                capture(env, list_window), LIST_HELP_TEXT, near((0, 0, 255))))
            save(env, list_window, os.path.join(folder, "list_window_help.png"))
            click(env, list_window, LIST_BACK)

            main_window = the_only_window(env, MAIN)
            click(env, main_window, MAIN_TO_ABOUT)

            about = the_only_window(env, ABOUT)
            functions = motif_functions(env, about)
            if functions is None or functions & (
                    MWM_FUNC_CLOSE | MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE):
                raise Failure("the About window does not ask to go without title-bar buttons")
            save(env, about, os.path.join(folder, "about_window.png"))
            # "ОК" starts with the focus.
            run(env, "xdotool", "key", "Return")

            main_window = the_only_window(env, MAIN)
            click(env, main_window, MAIN_TO_LIST)
            list_window = the_only_window(env, LIST)
            close_ends_program(env, app, "a close request for the list window")
        finally:
            if app.poll() is None:
                app.kill()
                app.wait()
    print("window switches on a real display: ok")


if __name__ == "__main__":
    exit_on_failure(main)
