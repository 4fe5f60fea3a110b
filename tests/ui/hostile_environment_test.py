#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

"""Runs the built program where its surroundings fail it, as they do for real users. Each row of
the table is one such place:

- no-display, no-x-server, no-compositor: started with no display at all (a text console, ssh,
  a container), with DISPLAY naming an X display no server holds, and in a Wayland session
  whose compositor is not there. The program must print its one line saying it needs a
  graphical desktop, and nothing else, and end with status 1 (not abort).
- x-server-killed, weston-killed-native, weston-killed-xwayland: the display goes away under
  the open main window: Xvfb killed under openbox; weston killed under the program as a native
  Wayland client, and as an X11 client of its XWayland. The program must end at once with its
  one line saying the connection was lost, and status 1.
- screen-*: screens smaller than the desktops the windows were laid out for, with no window
  manager and under openbox (which, unlike metacity and xfwm4, leaves a window where it asks to
  be). Every window, opened through the program's own buttons (from the keyboard where a
  button is off the screen), must lie wholly inside the screen with its frame; where it fits at
  its given place it must be there to the pixel, and where it does not, it must be moved on
  that axis only, and only as far as needed. On a screen smaller than the window (320x240, and
  640x480 at scale 2) its frame's top-left corner, and so its title bar, is on the screen.
- dragged-openbox: a window dragged elsewhere after it first appears, partly off the screen,
  stays there.
- bare-session: openbox with no session bus, no XDG_RUNTIME_DIR, a home folder that cannot be
  written or even made, and LANG=C. Every window must work (a code typed into the main window
  is answered, and every switch is made through the windows' buttons), the program must end
  with status 0 when closed, and print nothing at all.
- bare-session-lc-all: the same with LC_ALL=C, which outweighs every other locale setting.
- no-wayland-plugin, no-x11-plugin: a Wayland session whose compositor is there, no XWayland,
  and a Qt without its Wayland platform plugin (as on a system where that plugin's package is
  not installed); an X server and a Qt without its X11 plugin. The program must say which
  plugin is missing, not that there is no desktop, and end with status 1.
- no-plugins-no-desktop: no platform plugin at all and no desktop either: the program must say
  that there is no desktop.
- start-warning-kept: the platform is chosen as "nosuchplatform;xcb", so Qt warns while it
  starts and then starts on X11. What Qt says at start is held back only until it is known that
  a desktop was found: the warning must be printed, and the program must run.

Each row prints what the program printed and its exit status.

usage: hostile_environment_test.py ROW PROGRAM CLOSE_REQUEST
"""

import contextlib
import dataclasses
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

from desktop_session import (ABOUT_OK, LIST_BACK, MAIN_ANSWER, MAIN_TO_ABOUT, MAIN_TO_LIST,
                             TIMEOUT, WESTON_BACKGROUND, FORMS, Failure, Look, Session,
                             VirtualDesktop, Weston, blue, capture, click, close_ends_program,
                             frame_of, kill, only_window, process_stat, run, run_table_test,
                             running, wait_for, wait_for_focus, window_info)

NO_WAYLAND_PLUGIN = ("nomerograf: для рабочего стола Wayland не установлен модуль Qt «wayland» / "
                     "Qt's platform plugin \"wayland\" for this Wayland desktop is not installed\n")
NO_X11_PLUGIN = ("nomerograf: для рабочего стола X11 не установлен модуль Qt «xcb» / "
                 "Qt's platform plugin \"xcb\" for this X11 desktop is not installed\n")
NO_DESKTOP = ("nomerograf: нужен графический рабочий стол, а его нет / "
              "needs a graphical desktop and found none\n")
LOST_DESKTOP = ("nomerograf: связь с графическим рабочим столом прервалась / "
                "the connection to the graphical desktop was lost\n")


@dataclasses.dataclass(frozen=True)
class Screen:
    size: str
    scale: float = 1.0
    window_manager: str | None = None


class Home(Session):
    """A home folder of its own and an environment with no display in it."""

    env = None

    def _start(self):
        self.env = self._make_home("nomerograf-hostile-")

    def __exit__(self, *_):
        self._remove_home()


class Output:
    """The program's standard output and error, kept in files so that no pipe can fill."""

    def __init__(self, folder):
        self.paths = [os.path.join(folder, name) for name in ("stdout.txt", "stderr.txt")]
        self.files = [open(path, "w+", encoding="utf-8") for path in self.paths]

    def popen(self):
        return {"stdout": self.files[0], "stderr": self.files[1]}

    def texts(self):
        texts = []
        for output in self.files:
            output.flush()
            output.seek(0)
            texts.append(output.read())
            output.close()
        return texts


def report(status, output):
    """Prints what the program printed and how it ended, for the record of the run."""
    stdout, stderr = output.texts()
    print(f"exit status {status}")
    print(f"standard output: {stdout!r}")
    print(f"standard error: {stderr!r}")
    return stdout, stderr


def wait_status(process, what):
    try:
        return process.wait(timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        raise Failure(f"the program did not end {what}") from None


def expect_line(status, stdout, stderr, line):
    if (status, stdout, stderr) != (1, "", line):
        raise Failure(f"expected status 1 and only {line.strip()!r} on standard error")


def free_x_display():
    """A display number that no X server holds or is starting on."""
    number = 100
    while (os.path.exists(f"/tmp/.X11-unix/X{number}")
           or os.path.exists(f"/tmp/.X{number}-lock")):
        number += 1
    return f":{number}"


def no_desktop(program, _, kind):
    with Home() as home:
        env = home.env
        if kind == "x11":
            env.update(DISPLAY=free_x_display(), XDG_SESSION_TYPE="x11")
        elif kind == "wayland":
            env.update(WAYLAND_DISPLAY="nomerograf-no-compositor", XDG_SESSION_TYPE="wayland")
        output = Output(home.home.name)
        with running(program, env, **output.popen()) as app:
            status = wait_status(app, "without a display")
        expect_line(status, *report(status, output), NO_DESKTOP)


def plugin_folder(folder, program, kept):
    """The program copied into the folder beside a qt.conf that gives Qt a plug-in folder with
    only the kept ones of the installed platform plugins; returns the copy."""
    platforms = os.path.join(folder, "plugins", "platforms")
    os.makedirs(platforms)
    copy = os.path.join(folder, os.path.basename(program))
    shutil.copy2(program, copy)
    installed = os.path.join(subprocess.run(["qtpaths6", "--plugin-dir"], capture_output=True,
                                            text=True, check=True).stdout.strip(), "platforms")
    for plugin in os.listdir(installed):
        if kept(plugin):
            os.symlink(os.path.join(installed, plugin), os.path.join(platforms, plugin))
    with open(os.path.join(folder, "qt.conf"), "w", encoding="utf-8") as conf:
        conf.write(f"[Paths]\nPlugins={os.path.join(folder, 'plugins')}\n")
    return copy


def missing_plugin(program, _, kind):
    """A desktop of the kind is there, and Qt has every platform plugin but that desktop's (or
    none at all): the X11 desktop an Xvfb, the Wayland desktop a listening socket standing in
    for the compositor, which Qt never reaches. Without either, the plugins missing make no
    difference: there is no desktop."""
    with contextlib.ExitStack() as stack:
        if kind == "x11":
            session = stack.enter_context(VirtualDesktop(None, session_bus=False))
            kept, line = lambda plugin: "xcb" not in plugin, NO_X11_PLUGIN
        else:
            session = stack.enter_context(Home())
            kept = (lambda plugin: "xcb" in plugin) if kind == "wayland" else (lambda _: False)
            line = NO_WAYLAND_PLUGIN if kind == "wayland" else NO_DESKTOP
        copy = plugin_folder(os.path.join(session.home.name, "program"), program, kept)
        env = session.env
        if kind == "wayland":
            env.update(WAYLAND_DISPLAY="wayland-nomerograf", XDG_SESSION_TYPE="wayland")
            compositor = stack.enter_context(socket.socket(socket.AF_UNIX))
            compositor.bind(os.path.join(env["XDG_RUNTIME_DIR"], env["WAYLAND_DISPLAY"]))
            compositor.listen(1)
        output = Output(session.home.name)
        with running(copy, env, **output.popen()) as app:
            status = wait_status(app, f"without the {kind} desktop's plugin")
        expect_line(status, *report(status, output), line)


def children(pid):
    return [int(entry) for entry in os.listdir("/proc")
            if entry.isdigit() and (process_stat(entry) or ["", ""])[1] == str(pid)]


def running_process(pid):
    fields = process_stat(pid)
    return fields is not None and fields[0] not in ("Z", "X")


def display_killed(program, _, kind):
    if kind == "xvfb":
        session = VirtualDesktop("openbox")
    else:
        session = Weston("headless", xwayland=kind == "xwayland")
    with session:
        env = session.env
        output = Output(session.home.name)
        with running(program, env, **output.popen()) as app:
            if kind == "native":
                wait_for("the window on weston's output", lambda: any(
                    image.pixel(x, y) != WESTON_BACKGROUND
                    for image in [session.screenshot_image()] if image
                    for y in range(0, image.height, 8) for x in range(0, image.width, 8)))
            else:
                only_window(env, "main")
            # The X server is the first of a virtual desktop's processes.
            server = session.processes[0] if kind == "xvfb" else session.process
            helpers = children(server.pid)
            kill(server)
            killed = time.monotonic()
            status = wait_status(app, "when its display went away")
            print(f"ended {time.monotonic() - killed:.3f} s after the display went away")
            # weston's XWayland outlives it for a moment, holding on to its X display; the
            # next desktop on this machine could be given that display's number meanwhile.
            wait_for("the killed server's helpers to end",
                     lambda: not any(map(running_process, helpers)))
        expect_line(status, *report(status, output), LOST_DESKTOP)


def check_placement(desktop, window, name, width, height):
    """The window lies inside the screen with its frame: at its given place on each axis where
    it fits there, and moved no further than needed where it does not."""
    env = desktop.env
    scale = desktop.look.scale
    form = FORMS[name]

    def frame_and_client():
        client = window_info(env, window)
        frame = window_info(env, frame_of(env, window))
        # On each axis the frame starts on the screen, and ends on it unless larger than it.
        return (client, frame) if all(
            frame[axis] >= 0 and (frame[axis] + frame[axis + 2] <= screen
                                  or frame[axis + 2] > screen)
            for axis, screen in ((0, width), (1, height))) else None

    client, frame = wait_for(f"{form.title!r} inside the screen", frame_and_client)
    if client[2:] != desktop.scaled(form.size):
        raise Failure(f"{form.title!r}: client size is {client[2:]}")
    given = desktop.scaled(form.position)
    for axis, screen in ((0, width), (1, height)):
        margin = client[axis] - frame[axis]
        start, extent = given[axis] - margin, frame[axis + 2]
        if extent > screen:
            # Larger than the screen: its top-left corner, and so its title bar, in view.
            wrong = not 0 <= frame[axis] < scale
        elif 0 <= start and start + extent <= screen:
            wrong = client[axis] != given[axis]
        elif start < 0:
            wrong = frame[axis] >= scale
        else:
            # Qt places windows in its own pixels, which are scale screen pixels wide.
            wrong = screen - (frame[axis] + extent) >= scale
        if wrong:
            raise Failure(f"{form.title!r}: client at {client[:2]} with frame {frame} on a "
                          f"{width}x{height} screen, given {given}")
    print(f"{form.title!r}: client {client}, frame {frame}")


# Each switch through the windows' buttons: the window, the button, and the keys that press it
# from where the focus is when the window opens.
SWITCHES = (("main", MAIN_TO_LIST, ("Tab", "Tab", "space")),
            ("list", LIST_BACK, ("Tab", "space")),
            ("main", MAIN_TO_ABOUT, ("Tab", "Tab", "Tab", "space")),
            ("about", ABOUT_OK, ("space",)))


def small_screen(program, close_request, screen):
    width, height = (int(value) for value in screen.size.split("x"))
    with VirtualDesktop(screen.window_manager, Look(scale=screen.scale), screen.size) as desktop:
        env = desktop.env
        with running(program, env) as app:
            for name, button, keys in SWITCHES:
                window = only_window(env, name)
                check_placement(desktop, window, name, width, height)
                client = window_info(env, window)
                spot = desktop.scaled(button)
                if client[0] + spot[0] < width and client[1] + spot[1] < height:
                    click(env, window, spot)
                else:
                    # Off the screen's edge: a user reaches it from the keyboard.
                    wait_for_focus(env, window)
                    run(env, "xdotool", "key", "--delay", "50", *keys)
            window = only_window(env, "main")
            subprocess.run([close_request, window], env=env, check=True)
            status = wait_status(app, "on a close request")
            if status != 0:
                raise Failure(f"the program ended with status {status}")


def dragged(program, *_):
    """Under openbox the main window is dragged partly off the screen's left edge, then a little
    back, which shows the window again where it was hidden: it stays where it was put."""
    with VirtualDesktop("openbox") as desktop:
        env = desktop.env
        with running(program, env):
            window = only_window(env, "main")
            wait_for_focus(env, window)
            for place in ((-200, 300), (-120, 340)):
                run(env, "xdotool", "windowmove", "--sync", window, *map(str, place))
            put = window_info(env, frame_of(env, window))
            if put[0] >= 0:
                raise Failure(f"the frame went to {put[:2]}, not partly off the screen")
            time.sleep(1)
            frame = window_info(env, frame_of(env, window))
            if frame[:2] != put[:2]:
                raise Failure(f"the frame, dragged to {put[:2]}, was moved to {frame[:2]}")
            print(f"the frame stays at {frame[:2]}")


def bare_session(program, _, locale_variable):
    with VirtualDesktop("openbox", session_bus=False) as desktop, \
            tempfile.NamedTemporaryFile(dir=desktop.home.name) as blocker:
        # Tools keep the test's own locale, in which they read the windows' titles.
        tools = desktop.env
        env = {key: value for key, value in tools.items()
               if key not in ("XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS", "XDG_CONFIG_HOME",
                              "LANGUAGE") and not key.startswith("LC_")}
        # Below a plain file no folder can exist or be made, whoever the user is.
        env.update({"HOME": os.path.join(blocker.name, "home"), locale_variable: "C"})
        output = Output(desktop.home.name)
        with running(program, env, **output.popen()) as app:
            window = only_window(tools, "main")
            wait_for_focus(tools, window)
            run(tools, "xdotool", "type", "--delay", "30", "77")
            run(tools, "xdotool", "key", "Return")
            wait_for("the answer", lambda: capture(tools, window).points(MAIN_ANSWER, blue))
            for name, button in (("main", MAIN_TO_LIST), ("list", LIST_BACK),
                                 ("main", MAIN_TO_ABOUT), ("about", ABOUT_OK)):
                window = only_window(tools, name)
                wait_for_focus(tools, window)
                click(tools, window, button)
            wait_for_focus(tools, only_window(tools, "main"))
            close_ends_program(tools, app, "a close request in a bare session")
        stdout, stderr = report(app.returncode, output)
        if stdout or stderr:
            raise Failure("the program printed something in a bare session")


def start_warning(program, close_request, _):
    with VirtualDesktop(None) as desktop:
        env = dict(desktop.env, QT_QPA_PLATFORM="nosuchplatform;xcb")
        output = Output(desktop.home.name)
        with running(program, env, **output.popen()) as app:
            window = only_window(env, "main")
            subprocess.run([close_request, window], env=env, check=True)
            status = wait_status(app, "on a close request")
        _, stderr = report(status, output)
        if status != 0 or 'Could not find the Qt platform plugin "nosuchplatform"' not in stderr:
            raise Failure("expected status 0 and Qt's warning about the missing platform")


# Each row: the function that runs it, and what it is run with.
ROWS = {
    "no-display": (no_desktop, None),
    "no-x-server": (no_desktop, "x11"),
    "no-compositor": (no_desktop, "wayland"),
    "no-wayland-plugin": (missing_plugin, "wayland"),
    "no-x11-plugin": (missing_plugin, "x11"),
    "no-plugins-no-desktop": (missing_plugin, None),
    "x-server-killed": (display_killed, "xvfb"),
    "weston-killed-native": (display_killed, "native"),
    "weston-killed-xwayland": (display_killed, "xwayland"),
    "screen-1024x600-nowm": (small_screen, Screen("1024x600")),
    "screen-1024x600-openbox": (small_screen, Screen("1024x600", window_manager="openbox")),
    "screen-800x600-nowm": (small_screen, Screen("800x600")),
    "screen-800x600-openbox": (small_screen, Screen("800x600", window_manager="openbox")),
    "screen-1280x800-scale2-nowm": (small_screen, Screen("1280x800", 2)),
    "screen-1280x800-scale2-openbox": (small_screen, Screen("1280x800", 2, "openbox")),
    "screen-320x240-nowm": (small_screen, Screen("320x240")),
    "screen-320x240-openbox": (small_screen, Screen("320x240", window_manager="openbox")),
    "screen-640x480-scale2-nowm": (small_screen, Screen("640x480", 2)),
    "screen-640x480-scale2-openbox": (small_screen, Screen("640x480", 2, "openbox")),
    "dragged-openbox": (dragged, None),
    "bare-session": (bare_session, "LANG"),
    "bare-session-lc-all": (bare_session, "LC_ALL"),
    "start-warning-kept": (start_warning, None),
}


def main():
    row, program, close_request = sys.argv[1:4]
    run_row, setting = ROWS[row]
    run_row(program, close_request, setting)
    print(f"{row}: ok")


if __name__ == "__main__":
    run_table_test(main, ROWS)
