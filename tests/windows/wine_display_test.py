#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

"""Walks the Windows build of the program through its three windows under Wine, on a virtual X
display with openbox, as a user would.

Main window: "77" and Enter must show "Москва" (read back by OCR) -> "Список" -> the list
window, which must stay off the taskbar and take the keyboard as it opens -> "Обратно" -> main window -> "О программе" -> the
About window, left with Enter on its focused "ОК" -> main window, closed from the window
manager, which must end the program with status 0. Saves a screenshot of each window. Stops the
Wine server of its prefix (WINEPREFIX) at the end, and waits for it.

usage: wine_display_test.py WINE_RUN PROGRAM.exe SCREENSHOT_FOLDER
"""

import os
import subprocess
import sys

from desktop_session import (FORMS, LIST_BACK, MAIN_ANSWER, MAIN_TO_ABOUT,
                             MAIN_TO_LIST, Failure, VirtualDesktop, activate, atoms,
                             close_ends_program, exit_on_failure, only_window, run, running,
                             save_screenshot, wait_for, wait_for_focus, window_info)

# Wine starts slower than a native program, the first time in a prefix most of all.
START_TIMEOUT = 60.0


def client_origin(env, window, name):
    """Where the window's client area starts inside its X window: Wine draws the frame of a
    tool window itself, inside the X window, and leaves the others' to the window manager."""
    _, _, width, height = window_info(env, window)
    form_width, form_height = FORMS[name].size
    border = (width - form_width) // 2
    return border, height - form_height - border


def click_in(env, window, name, point):
    left, top = client_origin(env, window, name)
    run(env, "xdotool", "mousemove", "--window", window, str(left + point[0]),
        str(top + point[1]), "click", "1")


def answer_text(env, window, folder):
    """The main window's answer label, read by tesseract's Russian model."""
    left, top = client_origin(env, window, "main")
    x, y, width, height = MAIN_ANSWER
    picture = os.path.join(folder, "main_window_answer.png")
    subprocess.run(["import", "-silent", "-window", window, "-crop",
                    f"{width}x{height}+{left + x}+{top + y}", "+repage", "-resize", "300%",
                    "png:" + picture], env=env, check=True, capture_output=True)
    done = subprocess.run(["tesseract", picture, "-", "-l", "rus", "--psm", "7"],
                          capture_output=True, text=True, check=False)
    return done.stdout.strip()


def stop_wine_server():
    """Ends the prefix's Wine server, which otherwise writes into the prefix for a while."""
    subprocess.run(["wineserver", "-k"], check=False, capture_output=True)
    subprocess.run(["wineserver", "-w"], check=False)


def main():
    try:
        walk_through(*sys.argv[1:4])
    finally:
        stop_wine_server()


def walk_through(wine_run, program, folder):
    os.makedirs(folder, exist_ok=True)
    with VirtualDesktop("openbox") as desktop, running(wine_run, desktop.env, program) as process:
        env = desktop.env
        window = only_window(env, "main", timeout=START_TIMEOUT)
        activate(env, window)
        run(env, "xdotool", "type", "--delay", "50", "77")
        run(env, "xdotool", "key", "Return")
        text = wait_for("Москва in the answer",
                        lambda: (lambda read: read if "Москва" in read else None)(
                            answer_text(env, window, folder)))
        print(f"the answer to 77 read back: {text!r}")
        save_screenshot(env, window, os.path.join(folder, "main_window.png"))

        click_in(env, window, "main", MAIN_TO_LIST)
        window = only_window(env, "list")
        states = wait_for("the list window's states",
                          lambda: atoms(env, window, "_NET_WM_STATE") or None)
        if "_NET_WM_STATE_SKIP_TASKBAR" not in states:
            raise Failure(f"the list window is on the taskbar: _NET_WM_STATE is {states}")
        print(f"the list window's states: {states}")
        # As it opens, with no click into it (openbox gives a window off the taskbar the
        # keyboard by itself only when asked to).
        wait_for_focus(env, window)
        print("the list window has the keyboard")
        save_screenshot(env, window, os.path.join(folder, "list_window.png"))
        click_in(env, window, "list", LIST_BACK)

        window = only_window(env, "main")
        click_in(env, window, "main", MAIN_TO_ABOUT)
        window = only_window(env, "about")
        save_screenshot(env, window, os.path.join(folder, "about_window.png"))
        activate(env, window)
        run(env, "xdotool", "key", "Return")

        window = only_window(env, "main")
        activate(env, window)
        close_ends_program(env, process, "closing the main window under Wine")
    print("ok: all three windows under Wine; closing the main window ended the program")


if __name__ == "__main__":
    exit_on_failure(main)
