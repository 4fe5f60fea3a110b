#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

"""Runs the built program in a Wayland session of weston's, as a user of one would.

Where XWayland is there, the program takes the X11 path, on which the window manager draws
the title-bar buttons the windows ask for; where it is not, the program runs as a native
Wayland client. Each row of the table is one such session:

- headless-xwayland: weston's headless backend with XWayland. The program must come up on the
  X11 path with its window hints; the headless backend has no input devices, so the window is
  closed with a window manager's close request.
- nested-xwayland: weston's X11 backend in a bare Xvfb, whose pointer weston takes as its
  seat, with XWayland. The program is driven to every window with clicks that go through
  weston, and closed with close requests.
- nested-native: the same without XWayland, so the program runs as a Wayland client, whose
  title bars Qt draws with a minimise button on every window. It is driven through every
  window with clicks that go through weston; each window is minimised with that button and
  must come back on the output, since weston has no task list to bring it back from; the
  program is closed with the close button of its title bar, on a second start the About
  window's.
- headless-xwayland-tty-session: weston's headless backend with XWayland, started from a text
  console's login, whose session type says "tty": WAYLAND_DISPLAY alone tells the program it is
  in a Wayland session, and it must take the X11 path as in the first row.
- nested-xwayland-own-wayland: weston's X11 backend with XWayland, and the user's own
  QT_QPA_PLATFORM=wayland, which the program must keep: its window opens as a Wayland client's,
  in Qt's title bar, with none on the XWayland display, and that title bar's close button ends
  the program.

Screenshots of weston's output for every window go to SCREENSHOT_FOLDER/ROW/; closing the
program must end it with status 0.

usage: wayland_display_test.py ROW PROGRAM CLOSE_REQUEST SCREENSHOT_FOLDER
"""

import os
import subprocess
import sys
import time

from desktop_session import (ABOUT_OK, FORMS, LIST_BACK, MAIN_TO_ABOUT, MAIN_TO_LIST,
                             WESTON_BACKGROUND, Failure, Weston, check_hints, expect_end,
                             only_window, run_table_test, running, wait_for, window_info,
                             windows_titled)

# Each row's weston backend, whether XWayland is there, and what the session's environment has
# besides.
ROWS = {
    "headless-xwayland": ("headless", True, {}),
    "headless-xwayland-tty-session": ("headless", True, {"XDG_SESSION_TYPE": "tty"}),
    "nested-xwayland": ("x11", True, {}),
    "nested-native": ("x11", False, {}),
    "nested-xwayland-own-wayland": ("x11", True, {"QT_QPA_PLATFORM": "wayland"}),
}

# Qt's own Wayland title bar: its margins around the window, and its close button's centre
# from the top-right corner.
DECORATION_LEFT, DECORATION_TOP, DECORATION_RIGHT, DECORATION_BOTTOM = 3, 30, 3, 3
CLOSE_FROM_TOP_RIGHT = (-17, 15)
MINIMISE_FROM_CLOSE = (-46, 0)
# The corner where weston's pointer is left, to be kept out of what is measured.
POINTER_CORNER = (990, 735)
SETTLE = 0.5


def native_window(weston, name, folder):
    """Waits for the one window on weston's output to be the named one, judged by its size
    within Qt's title bar; saves a screenshot and returns the client area's top-left corner."""
    form = FORMS[name]

    def probe():
        image = weston.screenshot_image()
        if image is None:
            return None
        drawn = [(x, y) for y in range(0, image.height, 1) for x in range(0, image.width, 1)
                 if not (x >= POINTER_CORNER[0] and y >= POINTER_CORNER[1])
                 and image.pixel(x, y) != WESTON_BACKGROUND]
        if not drawn:
            return None
        left = min(x for x, _ in drawn)
        top = min(y for _, y in drawn)
        width = max(x for x, _ in drawn) + 1 - left
        height = max(y for _, y in drawn) + 1 - top
        client = (width - DECORATION_LEFT - DECORATION_RIGHT,
                  height - DECORATION_TOP - DECORATION_BOTTOM)
        return (left, top, width) if client == form.size else None

    left, top, width = wait_for(f"{form.title!r} alone on weston's output", probe)
    time.sleep(SETTLE)
    save(weston, os.path.join(folder, name + "_window.png"))
    origin = (left + DECORATION_LEFT, top + DECORATION_TOP)
    close = (left + width + CLOSE_FROM_TOP_RIGHT[0], top + CLOSE_FROM_TOP_RIGHT[1])
    return origin, close


def x11_window(weston, name, folder):
    """Waits for the named window as the only one of the program's on the XWayland display,
    checks its hints, saves a screenshot and returns the window."""
    env = weston.env
    form = FORMS[name]
    window = only_window(env, name)
    x, y, width, height = window_info(env, window)
    if (width, height) != form.size:
        raise Failure(f"{form.title!r}: client area is {width}x{height}, not {form.size}")
    check_hints(env, window, form)
    time.sleep(SETTLE)
    save(weston, os.path.join(folder, name + "_window.png"))
    return window


def save(weston, path):
    if not weston.screenshot(path):
        raise Failure("weston-screenshooter took no screenshot")
    print(f"screenshot saved to {path}")


def walk(weston, folder, window_at, click_in):
    """Main window -> list -> main -> About -> main, through the program's own buttons."""
    main = window_at("main")
    click_in(main, MAIN_TO_LIST)
    click_in(window_at("list"), LIST_BACK)
    click_in(window_at("main"), MAIN_TO_ABOUT)
    click_in(window_at("about"), ABOUT_OK)
    return window_at("main")


def main():
    row, program, close_request, folder = sys.argv[1:5]
    backend, xwayland, environment = ROWS[row]
    folder = os.path.join(folder, row)
    with Weston(backend, xwayland) as weston:
        weston.env.update(environment)
        native = weston.env.get("QT_QPA_PLATFORM") == "wayland" or not xwayland
        if native and "ASAN_OPTIONS" in os.environ:
            # Qt's Wayland plug-ins leave libwayland-client objects behind at exit, some from
            # plug-ins unloaded by then, which LeakSanitizer cannot name to be told to pass
            # over. The program's own code is the same on X11, where its leaks are looked for.
            weston.env["ASAN_OPTIONS"] = os.environ["ASAN_OPTIONS"] + ":detect_leaks=0"
        with running(program, weston.env) as app:
            drive(row, xwayland, weston, program, close_request, folder, app)
    print(f"{row}: ok")


def drive(row, xwayland, weston, program, close_request, folder, app):
    """Takes the program through the row's session; it must end with status 0."""
    env = weston.env
    if env.get("QT_QPA_PLATFORM") == "wayland":
        _, close = native_window(weston, "main", folder)
        on_x11 = windows_titled(env, FORMS["main"].title)
        if on_x11:
            raise Failure(f"QT_QPA_PLATFORM=wayland, yet the main window is on the XWayland "
                          f"display: {on_x11}")
        weston.click(close)
        expect_end(app, "the close button of its title bar")
    elif row.startswith("headless-xwayland"):
        window = x11_window(weston, "main", folder)
        subprocess.run([close_request, window], env=env, check=True)
        expect_end(app, "a close request")
    elif xwayland:
        def click_in(window, point):
            x, y, _, _ = window_info(env, window)
            weston.click((x + point[0], y + point[1]))

        # Weston's window manager keeps the list window, a utility window, off the place it
        # asks for without telling the X server, and its focus on the window the list
        # replaced: the list is left with a close request, and the About window is reached
        # on a second start.
        click_in(x11_window(weston, "main", folder), MAIN_TO_LIST)
        window = x11_window(weston, "list", folder)
        subprocess.run([close_request, window], env=env, check=True)
        expect_end(app, "a close request for the list window")
        with running(program, env) as again:
            click_in(x11_window(weston, "main", folder), MAIN_TO_ABOUT)
            click_in(x11_window(weston, "about", folder), ABOUT_OK)
            window = x11_window(weston, "main", folder)
            subprocess.run([close_request, window], env=env, check=True)
            expect_end(again, "a close request for the main window")
    else:
        if "DISPLAY" in env:
            raise Failure("the native session has an X display")

        def click_in(window, point):
            origin, _ = window
            weston.click((origin[0] + point[0], origin[1] + point[1]))

        def minimised_comes_back(name):
            """The window minimised with its title bar's button is on the output again once
            weston has had the time to take it away."""
            _, close = native_window(weston, name, folder)
            weston.click((close[0] + MINIMISE_FROM_CLOSE[0], close[1] + MINIMISE_FROM_CLOSE[1]))
            time.sleep(SETTLE)
            try:
                return native_window(weston, name, folder)
            except Failure:
                raise Failure(f"{FORMS[name].title!r} minimised is gone from the output") \
                    from None

        _, close = walk(weston, folder, minimised_comes_back, click_in)
        weston.click(close)
        expect_end(app, "the close button of its title bar")
        # The About window has a close button here too; it ends the program as any window's
        # close does.
        with running(program, env) as again:
            click_in(native_window(weston, "main", folder), MAIN_TO_ABOUT)
            _, close = native_window(weston, "about", folder)
            weston.click(close)
            expect_end(again, "the About window's close button")


if __name__ == "__main__":
    run_table_test(main, ROWS)
