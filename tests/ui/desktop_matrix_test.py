#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

"""Runs the built program on one cell of a matrix of desktops as their users have them: window
manager, interface font and size, Qt platform theme, light or dark, and scale.

In each cell every window is opened through the program's own buttons and checked for its
title, client size and position, the X properties that give its title-bar buttons and its
place on the taskbar, and a light surface; the window fit test then checks in process, with the
same settings on the same display, that every text is whole and clear of every other text,
control face and frame line (with every answer and every region the windows show), and tells
which texts had to be drawn smaller. Screenshots of every window go to SCREENSHOT_FOLDER/CELL/.

usage: desktop_matrix_test.py CELL PROGRAM TEXT_FIT_TEST SCREENSHOT_FOLDER
"""

import os
import re
import select
import subprocess
import sys

from desktop_session import (ABOUT_OK, FORMS, LIST_BACK, LIST_HELP, LIST_HELP_TEXT, MAIN_HELP,
                             MAIN_HELP_TEXT, MAIN_QUERY_BOX, MAIN_TO_ABOUT, MAIN_TO_LIST, Failure,
                             Look, VirtualDesktop, atoms, capture, dark, check_hints,
                             inside_text_box, click, close_ends_program, kill, only_window,
                             run_table_test, run, running, save_screenshot, wait_for,
                             wait_for_focus, wait_for_ink, span, window_info, x_property)

# The cells. Every window manager, font, theme, scale and surface is in at least one, and the
# hardest combinations are together: 12 pt at twice the scale, and 11 pt dark under xfwm4; the
# largest sizes, 14 and 16 pt, are there at the plain scale, and 16 pt at twice it too.
CELLS = {
    "openbox-dejavu9": ("openbox", Look("DejaVu Sans", 9)),
    "metacity-dejavu9-scale2": ("metacity", Look("DejaVu Sans", 9, scale=2)),
    "xfwm4-noto10-scale1.5": ("xfwm4", Look("Noto Sans", 10, "qt6ct", scale=1.5)),
    "metacity-noto10-dark": ("metacity", Look("Noto Sans", 10, "qt6ct", dark=True)),
    "xfwm4-cantarell11-dark": ("xfwm4", Look("Cantarell", 11, "gtk3", dark=True)),
    "openbox-cantarell11-scale2": ("openbox", Look("Cantarell", 11, "gtk3", scale=2)),
    "xfwm4-dejavu12-scale2-dark": ("xfwm4", Look("DejaVu Sans", 12, "qt6ct", True, 2)),
    "metacity-cantarell12-scale1.5": ("metacity", Look("Cantarell", 12, "gtk3", scale=1.5)),
    # What Debian's GNOME gives a Qt program; its screenshots are the package's own.
    "metacity-cantarell11": ("metacity", Look("Cantarell", 11, "gtk3")),
    # Large interface fonts, as users who raise them to read better have them, the one under
    # KDE's window manager.
    "kwin-dejavu14": ("kwin", Look("DejaVu Sans", 14, "qt6ct")),
    "openbox-dejavu16": ("openbox", Look("DejaVu Sans", 16, "qt6ct")),
    "xfwm4-dejavu16-scale2": ("xfwm4", Look("DejaVu Sans", 16, "qt6ct", scale=2)),
}

# A point of bare window surface, in the windows' own pixels.
SURFACE = (2, 2)

# What the window manager must not let the user do with each window, where it honours the hints.
FORBIDDEN_ACTIONS = {
    "main": {"MINIMIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE"},
    "list": {"MINIMIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE"},
    "about": {"MINIMIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE", "CLOSE"},
}
# xfwm4 leaves closing among the actions of a window without a close button (from the
# keyboard); it draws no button for it.
HONOURED = {"metacity": {"MINIMIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE", "CLOSE"},
            "xfwm4": {"MINIMIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE"}}


def check_window(desktop, name, window_manager, screenshot=None):
    """Waits for the window as the only one open, saves its screenshot, checks it and returns
    its id."""
    env = desktop.env
    form = FORMS[name]
    title = form.title

    window = only_window(env, name)
    # The window manager gives it the keyboard by itself, as the window just opened.
    wait_for_focus(env, window)
    if screenshot:
        save_screenshot(env, window, screenshot)
    x, y, width, height = window_info(env, window)
    # At a fractional scale a window's pixels are rounded: Qt rounds its size and position, and
    # asks for sizes in steps of two pixels (its one-pixel step, scaled and rounded), to which
    # metacity rounds once more.
    slack = 0 if float(desktop.look.scale).is_integer() else 2
    for what, found, expected in (("size", (width, height), desktop.scaled(form.size)),
                                  ("position", (x, y), desktop.scaled(form.position))):
        if any(abs(a - b) > slack for a, b in zip(found, expected)):
            raise Failure(f"{title!r}: client {what} is {found}, not {expected}")

    check_hints(env, window, form)
    skips = "_NET_WM_STATE_SKIP_TASKBAR" in atoms(env, window, "_NET_WM_STATE")
    if skips != form.off_taskbar:
        raise Failure(f"{title!r}: {'off' if skips else 'on'} the taskbar")
    # Our own icons come in 16 and 32 pixels; openbox gives a window without one its own stock
    # icon of 48 pixels.
    has_icon = "Icon (32 x 32)" in (x_property(env, window, "_NET_WM_ICON") or "")
    if has_icon != form.icon:
        raise Failure(f"{title!r}: {'an' if has_icon else 'no'} icon")

    allowed = {action.removeprefix("_NET_WM_ACTION_")
               for action in atoms(env, window, "_NET_WM_ALLOWED_ACTIONS")}
    print(f"{title!r}: {window_manager} allows {', '.join(sorted(allowed)) or 'nothing'}")
    wrong = allowed & FORBIDDEN_ACTIONS[name] & HONOURED.get(window_manager, set())
    if wrong:
        raise Failure(f"{title!r}: {window_manager} allows {', '.join(sorted(wrong))}")

    surface = capture(env, window).pixel(*desktop.scaled(SURFACE))
    if min(surface) < 200:
        raise Failure(f"{title!r}: the window's surface is {surface}, not light")
    return window


def check_texts(desktop, fit_test):
    """The in-process fit test on this desktop, with the windows as its settings make them."""
    env = dict(desktop.env, QT_QPA_PLATFORM="xcb")
    done = subprocess.run([fit_test, "desktopFont"], env=env, capture_output=True, text=True,
                          check=False)
    stepped = [line.split("stepped down: ", 1)[1] for line in done.stdout.splitlines()
               if "stepped down: " in line]
    for line in stepped:
        print(f"drawn smaller: {line}")
    if not stepped:
        print("every text in its full size")
    if done.returncode != 0:
        failures = [line for line in done.stdout.splitlines() if "FAIL" in line or "Loc:" in line]
        raise Failure("texts not whole, or crossing what else the window draws:\n"
                      + "\n".join(failures or [done.stdout, done.stderr]))


# Window managers that draw a minimise button on a window whose hints forbid it, and minimise
# the window when asked.
MINIMISES_ANYWAY = {"kwin", "openbox"}


def check_minimised_window_comes_back(desktop, window, screenshot):
    """Minimises the window as the window manager's own button does, and waits for it to come
    back on the screen, still off the taskbar and with the keyboard. The window's WM_STATE,
    watched from before the request, must have gone to Iconic and back to Normal: that it was
    minimised at all is seen, not assumed."""
    env = desktop.env
    spy = subprocess.Popen(["xprop", "-spy", "-id", window, "WM_STATE"], env=env,
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    try:
        seen = []

        def states():
            while select.select([spy.stdout], [], [], 0)[0]:
                chunk = os.read(spy.stdout.fileno(), 4096)
                if not chunk:
                    break
                seen.append(chunk.decode())
            return re.findall(r"window state: (\w+)", "".join(seen))

        before = len(wait_for("xprop watching the window", states))
        run(env, "xdotool", "windowminimize", window)
        # xprop reads the state when it learns of a change; two changes close together may
        # both be read as the second. Either way the window manager changed it twice.
        wait_for("the window minimised",
                 lambda: "Iconic" in states()[before:] or len(states()) >= before + 2)
        wait_for("the minimised window shown again", lambda: states()[-1] == "Normal")
    finally:
        kill(spy)
    wait_for_focus(env, window)
    if "_NET_WM_STATE_SKIP_TASKBAR" not in atoms(env, window, "_NET_WM_STATE"):
        raise Failure("the window shown again is on the taskbar")
    save_screenshot(env, window, screenshot)


# Letters with tails below the line and a breve above it, typed into the query box, and the
# inside of the box.
TALL_AND_DEEP = "Йрудщцу"
QUERY_BOX_INSIDE = inside_text_box(MAIN_QUERY_BOX)


def type_query(desktop, window, text, screenshot):
    """Types text into the main window's query box, which has the keyboard, and saves the window
    once the letters are drawn; the fit test checks them in process. The letters are typed on
    a Russian keyboard layout, as its users type them: xdotool would otherwise lend each one a
    key of its own for a moment, and the program, reading the remapped keyboard, loses some."""
    run(desktop.env, "setxkbmap", "ru")
    run(desktop.env, "xdotool", "type", "--delay", "30", text)
    run(desktop.env, "setxkbmap", "us")
    wait_for("the typed letters", lambda: span(capture(desktop.env, window).points(
        tuple(desktop.scaled(QUERY_BOX_INSIDE)), dark)) > desktop.scaled((30,))[0])
    save_screenshot(desktop.env, window, screenshot)


def is_red(pixel):
    return pixel[0] > 200 > pixel[1]


def is_blue(pixel):
    return pixel[2] > 200 > pixel[0]


def show_help(desktop, window, button, text_rect, is_ink, screenshot):
    """Clicks a help button, waits for the help text and saves the window so."""
    click(desktop.env, window, desktop.scaled(button))
    wait_for_ink(desktop.env, window, "the help text", desktop.scaled(text_rect), is_ink)
    save_screenshot(desktop.env, window, screenshot)


def main():
    cell, program, fit_test, folder = sys.argv[1:5]
    window_manager, look = CELLS[cell]
    folder = os.path.join(folder, cell)
    screen = "1024x768" if look.scale == 1 else "1600x1200"
    with VirtualDesktop(window_manager, look, screen) as desktop:
        env = desktop.env
        check_texts(desktop, fit_test)

        def shot(name):
            return os.path.join(folder, name + ".png")

        with running(program, env) as app:
            main_window = check_window(desktop, "main", window_manager)
            type_query(desktop, main_window, TALL_AND_DEEP, shot("main_window"))
            show_help(desktop, main_window, MAIN_HELP, MAIN_HELP_TEXT, is_red,
                      shot("main_window_help"))
            click(env, main_window, desktop.scaled(MAIN_TO_LIST))

            list_window = check_window(desktop, "list", window_manager)
            # The focus starts in the list: End picks the last entry, the longest code.
            subprocess.run(["xdotool", "key", "End"], env=env, check=True)
            show_help(desktop, list_window, LIST_HELP, LIST_HELP_TEXT, is_blue,
                      shot("list_window"))
            if window_manager in MINIMISES_ANYWAY:
                # Off the taskbar, a minimised list window could not be brought back.
                check_minimised_window_comes_back(desktop, list_window,
                                                  shot("list_window_minimised"))
            click(env, list_window, desktop.scaled(LIST_BACK))

            main_window = check_window(desktop, "main", window_manager)
            click(env, main_window, desktop.scaled(MAIN_TO_ABOUT))

            about = check_window(desktop, "about", window_manager, shot("about_window"))
            click(env, about, desktop.scaled(ABOUT_OK))

            main_window = check_window(desktop, "main", window_manager)
            close_ends_program(env, app, "a close request for the main window")
    print(f"{cell}: ok")


if __name__ == "__main__":
    run_table_test(main, CELLS)
