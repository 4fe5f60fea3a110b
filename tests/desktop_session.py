# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

"""What the real-display tests share: a virtual X desktop as a user would have it (Xvfb, a
window manager, a session bus, and the desktop's font, theme and scale as its settings give
them to Qt), the program run on it, and what a test reads off its windows.

The tests find this module through PYTHONPATH, which CTest sets for them.
"""

import contextlib
import dataclasses
import glob
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

TIMEOUT = 20.0


class Failure(Exception):
    pass


def wait_for(what, probe, timeout=TIMEOUT):
    """Polls probe until it returns something true, or fails after timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(0.05)


def finish(command, timeout=TIMEOUT, **options):
    """subprocess.run with a time limit: a command that has not finished within it (xdotool's
    --sync waiting on a window manager that never answers, say) is killed and fails the test,
    saying what it was."""
    try:
        return subprocess.run(command, timeout=timeout, check=False, **options)
    except subprocess.TimeoutExpired:
        raise Failure(f"{' '.join(map(str, command))} did not finish within {timeout:g} s") \
            from None


def run(env, *command, timeout=TIMEOUT):
    """The command's standard output, or None when it fails."""
    done = finish(command, timeout, env=env, capture_output=True, text=True)
    return done.stdout if done.returncode == 0 else None


def exit_on_failure(test):
    """Runs test; a Failure is reported on stderr and ends the script with status 1."""
    try:
        test()
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        raise SystemExit(1) from None


def run_table_test(main, table):
    """The entry of a test script that holds a table of cases: with --rows it lists the rows for
    the build to register, otherwise it runs main on the row its arguments name."""
    if sys.argv[1:] == ["--rows"]:
        print(";".join(table))
    else:
        exit_on_failure(main)


def wait_for_ink(env, window, what, rect, is_ink):
    """Waits until the window shows ink of the kind inside rect."""
    return wait_for(what, lambda: capture(env, window).points(rect, is_ink))


@dataclasses.dataclass(frozen=True)
class Look:
    """How the desktop asks Qt programs to look. theme is None (Qt's own defaults, with
    fontconfig's sans-serif face preferred as family), "qt6ct" (as Plasma and LXQt users set
    it) or "gtk3" (what GNOME gives a Qt program); family and points are the interface font."""
    family: str = "DejaVu Sans"
    points: int = 9
    theme: str | None = None
    dark: bool = False
    scale: float = 1.0


QT6CT_CONFIG = """[Appearance]
style=Fusion
custom_palette={custom}
color_scheme_path=/usr/share/qt6ct/colors/darker.conf
standard_dialogs=default

[Fonts]
general="{family},{points},-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
fixed="DejaVu Sans Mono,{points},-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
"""

GTK3_SETTINGS = """[Settings]
gtk-font-name={family} {points}
gtk-application-prefer-dark-theme={dark}
"""

# A user's own fontconfig file, which the system's configuration reads in (50-user.conf) before
# it sets the default families.
FONTCONFIG_PREFERENCE = """<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <alias binding="strong"><family>sans-serif</family><prefer><family>{family}</family></prefer></alias>
</fontconfig>
"""

WINDOW_MANAGERS = {
    "openbox": ["openbox"],
    "xfwm4": ["xfwm4", "--compositor=off"],
    "metacity": ["metacity", "--compositor=none"],
    # KWin composites by default, and on Xvfb, with no OpenGL, leaves the frames' own pixels,
    # which the screenshots read, stale; without compositing it draws into them as the others
    # do. It runs on X11 whatever QT_QPA_PLATFORM says.
    "kwin": ["env", "KWIN_COMPOSE=N", "kwin_x11"],
}

# What a desktop starts beside its window manager, with the name it takes on the session bus.
# KWin 6 leaves its keyboard shortcuts, Alt+F4 among them, to kglobalacceld, which a Plasma
# session starts beside it from its own package (KWin 5's daemon is started by the bus itself).
SHORTCUT_DAEMONS = {
    "kwin": (glob.glob("/usr/lib/*/libexec/kglobalacceld"), "org.kde.kglobalaccel"),
}


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


class Session:
    """Servers started together in a home folder of their own, and stopped together, also when
    one of them fails to start."""

    home = None

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.__exit__()
            raise
        return self

    def _make_home(self, prefix):
        """The home folder with a runtime folder inside it, and an environment of the caller's
        that names them and has none of the caller's own desktop in it."""
        self.home = tempfile.TemporaryDirectory(prefix=prefix)
        runtime = os.path.join(self.home.name, "runtime")
        os.mkdir(runtime, 0o700)
        env = {key: value for key, value in os.environ.items()
               if not key.startswith(("QT_", "WAYLAND_", "DBUS_", "GTK_", "XDG_", "DISPLAY"))}
        env.update(HOME=self.home.name, XDG_RUNTIME_DIR=runtime)
        return env

    def _remove_home(self):
        if self.home is not None:
            self.home.cleanup()
            self.home = None


class VirtualDesktop(Session):
    """An Xvfb server on a free display number with a session bus (unless asked to go
    without), the given window manager (None for a bare display) and the given look."""

    def __init__(self, window_manager="openbox", look=Look(), screen="1024x768",
                 session_bus=True):
        self.window_manager = window_manager
        self.session_bus = session_bus
        self.look = look
        self.screen = screen
        self.processes = []
        self.env = None

    def _start(self):
        self.env = self._make_home("nomerograf-desktop-")
        config = os.path.join(self.home.name, "config")
        self.env.update(XDG_CONFIG_HOME=config, XDG_SESSION_TYPE="x11")
        self._write_look(config)

        read_end, write_end = os.pipe()
        # Without -noreset the server starts afresh each time its last client leaves, and a
        # client connecting meanwhile is refused: under load, a window manager started just
        # after a short-lived client (another test's straggler on a reused display number,
        # say) failed to open the display now and then.
        self.processes.append(subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen + "x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        os.close(write_end)
        self.env["DISPLAY"] = ":" + read_line(read_end, "Xvfb's display number")

        if self.session_bus:
            bus = subprocess.Popen(
                ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"],
                env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
            self.processes.append(bus)
            self.env["DBUS_SESSION_BUS_ADDRESS"] = read_line(bus.stdout.fileno(),
                                                             "the session bus")

        daemon, bus_name = SHORTCUT_DAEMONS.get(self.window_manager, ([], None))
        if daemon and self.session_bus:
            self.processes.append(subprocess.Popen(
                daemon[:1], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
            # The window manager gives its shortcuts to the daemon as it starts.
            wait_for(f"{bus_name} on the session bus", lambda: "boolean true" in (run(
                self.env, "dbus-send", "--session", "--print-reply",
                "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                "org.freedesktop.DBus.NameHasOwner", f"string:{bus_name}") or ""))

        if self.window_manager:
            self.processes.append(subprocess.Popen(
                WINDOW_MANAGERS[self.window_manager], env=self.env,
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
            wait_for(f"the window manager {self.window_manager}", lambda: "window id" in (
                run(self.env, "xprop", "-root", "_NET_SUPPORTING_WM_CHECK") or ""))
            self._wait_for_window_manager_events()

    def _wait_for_window_manager_events(self):
        """A window manager says it is there before it handles events, and openbox can leave
        those that reach it while it starts unhandled until another comes: a window mapped
        then stays unmapped. A window of the test's own is opened, the root's properties are
        touched meanwhile to wake the window manager, and the desktop is ready once the window
        manager has taken that window in and let it go again."""
        def clients():
            text = run(self.env, "xprop", "-root", "_NET_CLIENT_LIST") or ""
            return text.partition("#")[2].replace(",", " ").split()

        def taken_in():
            run(self.env, "xprop", "-root", "-f", "_NOMEROGRAF_WAKE", "32c", "-set",
                "_NOMEROGRAF_WAKE", "1")
            return clients()

        probe = subprocess.Popen(["xev", "-geometry", "1x1+0+0"], env=self.env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            wait_for(f"the window manager {self.window_manager} to take a window in", taken_in)
        finally:
            stop(probe)
        wait_for(f"the window manager {self.window_manager} to let the window go",
                 lambda: not clients())
        run(self.env, "xprop", "-root", "-remove", "_NOMEROGRAF_WAKE")

    def _write_look(self, config):
        look = self.look
        if look.scale != 1:
            self.env["QT_SCALE_FACTOR"] = f"{look.scale:g}"
        if look.theme is None:
            write(os.path.join(config, "fontconfig", "fonts.conf"),
                  FONTCONFIG_PREFERENCE.format(family=look.family))
        elif look.theme == "qt6ct":
            self.env["QT_QPA_PLATFORMTHEME"] = "qt6ct"
            write(os.path.join(config, "qt6ct", "qt6ct.conf"), QT6CT_CONFIG.format(
                custom="true" if look.dark else "false", family=look.family,
                points=look.points))
        elif look.theme == "gtk3":
            self.env["QT_QPA_PLATFORMTHEME"] = "gtk3"
            write(os.path.join(config, "gtk-3.0", "settings.ini"), GTK3_SETTINGS.format(
                family=look.family, points=look.points, dark=int(look.dark)))
        else:
            raise ValueError(f"unknown theme {look.theme}")

    def __exit__(self, *_):
        for process in reversed(self.processes):
            stop(process)
        self.processes.clear()
        self._remove_home()

    def scaled(self, point):
        """A point in the windows' own pixels as the screen has it."""
        return tuple(round(value * self.look.scale) for value in point)


WESTON_CONFIG = """[core]
idle-time=0

[shell]
background-color=0xff{background}
panel-position=none
locking=false
animation=none
startup-animation=none
"""

# The colour of weston's desktop behind the windows, plain so that windows stand out from it.
WESTON_BACKGROUND = (0x20, 0x30, 0x40)


class Weston(Session):
    """The weston compositor with its desktop shell: on its headless backend, which has no input
    devices, or on its X11 backend in a bare Xvfb, whose pointer it takes as its own seat. With xwayland, its XWayland server is there too and env has its DISPLAY.
    Screenshots come from weston-screenshooter, which --debug allows."""

    def __init__(self, backend="headless", xwayland=False):
        self.backend = backend
        self.xwayland = xwayland
        self.host = None
        self.process = None
        self.env = None

    def _start(self):
        base = self._make_home("nomerograf-weston-")
        runtime = base["XDG_RUNTIME_DIR"]
        config = os.path.join(self.home.name, "weston.ini")
        write(config, WESTON_CONFIG.format(background="%02x%02x%02x" % WESTON_BACKGROUND))
        log = os.path.join(self.home.name, "weston.log")

        command = ["weston", "--socket=nomerograf", f"--config={config}", f"--log={log}",
                   "--debug", "--use-pixman", "--width=1024", "--height=768"]
        weston_env = dict(base)
        if self.backend == "x11":
            # Larger than weston's output, so the pointer can leave weston's window and come
            # back: weston takes the pointer as its own only from the moment it enters.
            self.host = VirtualDesktop(window_manager=None, screen="1100x850",
                                       session_bus=False).__enter__()
            weston_env["DISPLAY"] = self.host.env["DISPLAY"]
            command.append("--backend=x11-backend.so")
        else:
            command.append("--backend=headless-backend.so")
        if self.xwayland:
            command.append("--xwayland")
        self.process = subprocess.Popen(command, env=weston_env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        wait_for("weston's socket",
                 lambda: os.path.exists(os.path.join(runtime, "nomerograf")))
        self.env = dict(base, WAYLAND_DISPLAY="nomerograf", XDG_SESSION_TYPE="wayland")
        if self.xwayland:
            def display():
                with open(log, encoding="utf-8", errors="replace") as text:
                    for line in text:
                        if "xserver listening on display" in line:
                            return line.rsplit(" ", 1)[1].strip()
                return None
            self.env["DISPLAY"] = wait_for("weston's XWayland display", display)
        wait_for("weston's desktop shell", lambda: self.screenshot_image())
        if self.host is not None:
            self.park_pointer()

    def __exit__(self, *_):
        if self.process is not None:
            stop(self.process)
            self.process = None
        if self.host is not None:
            self.host.__exit__()
            self.host = None
        self._remove_home()

    def screenshot(self, path):
        """weston's whole output as a PNG at path."""
        folder = tempfile.mkdtemp(dir=self.home.name)
        done = finish(["weston-screenshooter"], env=self.env, cwd=folder, capture_output=True)
        shots = os.listdir(folder)
        if done.returncode != 0 or not shots:
            return None
        os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
        # The home is under /tmp, which may be another file system than the build folder's
        # (a tmpfs, say), where a rename cannot go.
        shutil.move(os.path.join(folder, shots[0]), path)
        os.rmdir(folder)
        return path

    def screenshot_image(self):
        path = self.screenshot(os.path.join(self.home.name, "output.png"))
        return read_png(path) if path else None

    def click(self, point):
        """A click at a point of weston's output, through its X11 backend's seat. The pointer
        enters weston's window for it and leaves again, out of the way of what is looked at
        next."""
        outside = ("1090", "840")
        run(self.host.env, "xdotool", "mousemove", *outside)
        run(self.host.env, "xdotool", "mousemove", str(point[0]), str(point[1]))
        time.sleep(0.1)
        run(self.host.env, "xdotool", "click", "1")
        time.sleep(0.1)
        self.park_pointer()

    def park_pointer(self):
        """Weston keeps drawing its pointer where it last was: in the far corner of its output,
        it is out of the way."""
        for point in (("1090", "840"), ("1023", "767"), ("1090", "840")):
            run(self.host.env, "xdotool", "mousemove", *point)


def read_png(path):
    """A PNG file's pixels, decoded by ImageMagick."""
    done = finish(["stream", "-map", "rgb", "-storage-type", "char", path, "-"],
                  capture_output=True)
    if done.returncode != 0:
        raise Failure(f"could not read {path}: {done.stderr.decode().strip()}")
    size = run(None, "identify", "-format", "%w %h", path).split()
    width, height = int(size[0]), int(size[1])
    return Image(b"P6 %d %d 255\n" % (width, height) + done.stdout)


def read_line(fd, what):
    """One line written to fd by a starting server, which reports where it can be reached."""
    text = b""
    deadline = time.monotonic() + TIMEOUT
    while not text.endswith(b"\n"):
        if not select.select([fd], [], [], max(0, deadline - time.monotonic()))[0]:
            raise Failure(f"no word from {what}")
        chunk = os.read(fd, 256)
        if not chunk:
            raise Failure(f"{what} ended before it could be reached")
        text += chunk
    return text.decode().strip()


def kill(process):
    """Kills the process and waits for it to be gone, which a process stuck in the kernel may
    never be."""
    process.kill()
    try:
        process.wait(timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        raise Failure(f"{process.args[0]} (process {process.pid}) did not end when killed") \
            from None


def output_of_killed(process):
    """The output a process piped to the test, once it is killed: what it had written, even
    where a child of its own still holds the pipe open."""
    process.kill()
    try:
        return process.communicate(timeout=TIMEOUT)[0]
    except subprocess.TimeoutExpired:
        raise Failure(f"the output of {process.args[0]} (process {process.pid}) stayed open "
                      "after it was killed") from None


def stop(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            kill(process)


@contextlib.contextmanager
def running(program, env, *arguments, **popen):
    """The program started on the desktop, killed on the way out if it has not ended."""
    process = subprocess.Popen([program, *arguments], env=env, **popen)
    try:
        yield process
    finally:
        if process.poll() is None:
            kill(process)


def process_stat(pid):
    """A process's fields in /proc after its name (state, parent, ...), or None when gone."""
    try:
        with open(f"/proc/{pid}/stat", encoding="utf-8") as stat:
            return stat.read().rsplit(")", 1)[1].split()
    except OSError:
        return None


def processor_seconds(pid):
    """The processor time, user and system, a running process has used so far."""
    fields = process_stat(pid)
    if fields is None:
        raise Failure(f"process {pid} has gone")
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def expect_end(process, what):
    """The program must end by itself, with status 0."""
    try:
        status = process.wait(timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        raise Failure(f"the program did not end on {what}") from None
    if status != 0:
        raise Failure(f"the program ended with status {status} on {what}")


def close_ends_program(env, process, what):
    """Asks the window manager, from the keyboard, to close the active window; the program must
    end with status 0. On a loaded machine the window manager now and then misses the key, so
    it is pressed again, as a user would, while the program is still there after a while."""
    for attempt in range(3):
        run(env, "xdotool", "key", "--clearmodifiers", "alt+F4")
        try:
            process.wait(timeout=5)
            break
        except subprocess.TimeoutExpired:
            print(f"the close request went unanswered; pressing Alt+F4 again ({attempt + 1})")
    expect_end(process, what)


class ScreenReader:
    """What a screen reader sees of the desktop's programs, through the accessibility bus and
    pyatspi: it says it is running, as a screen reader does, so that programs started afterwards
    serve the bus, and it records the events of the kinds it is given as tuples (kind, role,
    name, what the event tells).

    Only one desktop per script can have one: pyatspi joins the session bus it is imported with.
    """

    def __init__(self, env, *kinds):
        self.env = env
        run(env, "dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
            "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
            "string:ScreenReaderEnabled", "variant:boolean:true")
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = env["DBUS_SESSION_BUS_ADDRESS"]
        os.environ["DISPLAY"] = env["DISPLAY"]
        try:
            import pyatspi  # pylint: disable=import-outside-toplevel
            from gi.repository import GLib  # pylint: disable=import-outside-toplevel
        except ImportError as missing:
            raise Failure(f"{missing}: scripts/setup.sh installs python3-pyatspi for the "
                          "system's Python, which the build must find") from None
        self.pyatspi = pyatspi
        self.context = GLib.MainContext.default()
        self.gone = GLib.Error
        self.events = []
        if kinds:
            pyatspi.Registry.registerEventListener(self._record, *kinds)

    def _record(self, event):
        """Keeps the event's kind, its source's role and name, and what it tells: the new
        description, the text inserted or deleted, or else the event's number."""
        source = event.source
        try:
            role, name = self.role(source), source.name
            if event.type.endswith("accessible-description"):
                told = source.description
            else:
                told = event.any_data if isinstance(event.any_data, str) else event.detail1
        except self.gone:
            # From an object destroyed since, a window left by a switch for one.
            role, name, told = "gone", "", event.detail1
        self.events.append((event.type, role, name, told))

    def role(self, node):
        """The node's role by pyatspi's own name for it. The accessibility library's name for a
        role is not fixed: at-spi2-core 2.56 (Debian 13) calls a push button "button"."""
        role = node.getRole()
        return self.pyatspi.ROLE_NAMES.get(role, node.getRoleName())

    def pump(self, seconds=0.0):
        """Handles what has arrived from the bus, for at least the given time."""
        deadline = time.monotonic() + seconds
        while True:
            while self.context.iteration(False):
                pass
            if time.monotonic() >= deadline:
                return
            time.sleep(0.01)

    def wait_for(self, what, probe):
        def pumped():
            self.pump()
            return probe()
        return wait_for(what, pumped)

    def application(self, name):
        """The named program's node on the bus, once it has one."""
        def probe():
            desktop = self.pyatspi.Registry.getDesktop(0)
            found = [app for app in desktop if app is not None and app.name == name]
            return found[0] if found else None
        return self.wait_for(f"{name} on the accessibility bus", probe)

    def tree(self, node):
        """The node and everything under it."""
        yield node
        for child in node:
            if child is not None:
                yield from self.tree(child)

    def focused(self, node):
        return node.getState().contains(self.pyatspi.STATE_FOCUSED)


# The program's windows: title, client size and position in the windows' own pixels, and the
# _MOTIF_WM_HINTS each asks for as (flags, functions, decorations): functions and decorations
# given; moving, plus closing where there is a close button; a border and a caption, plus the
# window menu where there is one; nothing for resizing, minimising or maximising.
@dataclasses.dataclass(frozen=True)
class Form:
    title: str
    size: tuple
    position: tuple
    hints: tuple
    kind: str
    off_taskbar: bool
    icon: bool


FORMS = {
    "main": Form("Nomerograf 2.0", (370, 274), (241, 222), (0x3, 0x24, 0x1a), "NORMAL", False,
                 True),
    "list": Form("Список", (377, 297), (224, 205), (0x3, 0x24, 0x0a), "UTILITY", True, True),
    "about": Form("О программе!", (347, 248), (207, 222), (0x3, 0x04, 0x0a), "NORMAL", False,
                  False),
}

# Button centres, in client coordinates.
MAIN_HELP = (76, 236)
MAIN_TO_ABOUT = (188, 236)
MAIN_TO_LIST = (308, 236)
LIST_HELP = (68, 260)
LIST_BACK = (308, 260)
ABOUT_OK = (128, 220)
# Controls as the windows lay them out, as (left, top, width, height) in client coordinates:
# the main window's text box, its answer label (inside its frame) and its help text; the list
# window's name and code labels (inside their frame) and its help text.
MAIN_QUERY_BOX = (16, 64, 209, 21)
MAIN_ANSWER = (16, 128, 337, 65)
MAIN_HELP_TEXT = (8, 16, 337, 33)
LIST_NAME = (16, 128, 345, 41)
LIST_CODE = (80, 176, 209, 41)
LIST_HELP_TEXT = (8, 8, 353, 33)
# A point inside the main window's text box, to click or paste into.
MAIN_QUERY = (MAIN_QUERY_BOX[0] + MAIN_QUERY_BOX[2] // 2,
              MAIN_QUERY_BOX[1] + MAIN_QUERY_BOX[3] // 2)


def inside_text_box(box):
    """The inside of a text box's frame and margins, where only its text and its cursor are
    drawn."""
    left, top, width, height = box
    return (left + 4, top + 3, width - 8, height - 6)


# Windows and what they show.

def windows_titled(env, title):
    pattern = "^" + "".join("\\" + c if c in ".^$*+?()[]{}|\\" else c for c in title) + "$"
    return (run(env, "xdotool", "search", "--onlyvisible", "--name", pattern) or "").split()


def window_info(env, window):
    """The client area's screen position and size: x, y, width, height."""
    text = run(env, "xwininfo", "-id", window) or ""
    fields = {}
    for line in text.splitlines():
        key, _, value = line.strip().partition(":")
        fields[key] = value.strip()
    return (int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"]),
            int(fields["Width"]), int(fields["Height"]))


def frame_of(env, window):
    """The window manager's frame around a client window: its ancestor just below the root."""
    while True:
        text = run(env, "xwininfo", "-tree", "-id", window) or ""
        ids = {key.strip(): value.split()[0] for key, _, value in
               (line.partition(":") for line in text.splitlines())
               if key.strip() in ("Root window id", "Parent window id")}
        if ids.get("Parent window id") in (None, ids.get("Root window id")):
            return window
        window = ids["Parent window id"]


def only_window(env, name, timeout=TIMEOUT):
    """Waits until the program's one open window is the form's of that name, and returns it."""
    found = []

    def probe():
        found[:] = [(other, window) for other, form in FORMS.items()
                    for window in windows_titled(env, form.title)]
        return found[0][1] if len(found) == 1 and found[0][0] == name else None

    try:
        return wait_for(f"{FORMS[name].title!r} as the only open window", probe, timeout)
    except Failure as failure:
        # What was open instead tells a lost click or key from a window left behind.
        seen = ", ".join(f"{FORMS[other].title!r} ({window})" for other, window in found)
        raise Failure(f"{failure}; open: {seen or 'none'}") from None


def wait_for_focus(env, window):
    """Waits until the window has the keyboard."""
    wait_for("keyboard focus", lambda: (run(env, "xdotool", "getwindowfocus") or "").strip()
             == str(int(window, 0)))


def activate(env, window):
    run(env, "xdotool", "windowactivate", "--sync", window)
    wait_for_focus(env, window)


def click(env, window, point):
    run(env, "xdotool", "mousemove", "--window", window, str(point[0]), str(point[1]),
        "click", "1")


def x_property(env, window, name):
    """The property as xprop prints it after its name, or None when the window has none."""
    text = run(env, "xprop", "-id", window, name) or ""
    if "=" in text:
        return text.split("=", 1)[1].strip()
    if ":" in text and "not found" not in text and "no such atom" not in text:
        return text.split(":", 1)[1].strip()
    return None


def motif_hints(env, window):
    """_MOTIF_WM_HINTS as (flags, functions, decorations), or None."""
    text = x_property(env, window, "_MOTIF_WM_HINTS")
    if text is None:
        return None
    return tuple(int(field, 16) for field in text.split(",")[:3])


def atoms(env, window, name):
    text = x_property(env, window, name)
    return [atom.strip() for atom in text.split(",")] if text else []


def check_hints(env, window, form):
    """The window's own X properties for its title bar: the Motif hints and the window type."""
    hints = motif_hints(env, window)
    if hints != form.hints:
        raise Failure(f"{form.title!r}: _MOTIF_WM_HINTS are {hints}, "
                      f"not {tuple(hex(value) for value in form.hints)}")
    types = atoms(env, window, "_NET_WM_WINDOW_TYPE")
    if not types or types[0] != "_NET_WM_WINDOW_TYPE_" + form.kind:
        raise Failure(f"{form.title!r}: window type {types}, not {form.kind}")


class Image:
    """A window's pixels, read through ImageMagick as binary PPM."""

    def __init__(self, data):
        # The header's four fields end with a single whitespace byte; the pixels follow, and
        # may themselves begin with bytes that read as whitespace.
        fields, offset = [], 0
        while len(fields) < 4:
            while data[offset:offset + 1].isspace():
                offset += 1
            end = offset
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[offset:end])
            offset = end
        if fields[0] != b"P6" or fields[3] != b"255":
            raise Failure("unexpected screenshot format")
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[offset + 1:]

    def pixel(self, x, y):
        offset = 3 * (y * self.width + x)
        return tuple(self.pixels[offset:offset + 3])

    def points(self, rect, is_ink):
        """The ink pixels inside rect (left, top, width, height) as (x, y) pairs."""
        left, top, width, height = rect
        return [(x, y) for y in range(top, min(top + height, self.height))
                for x in range(left, min(left + width, self.width)) if is_ink(self.pixel(x, y))]


def capture(env, window):
    command = ["import", "-silent", "-window", window, "-depth", "8", "ppm:-"]
    done = finish(command, env=env, capture_output=True)
    if done.returncode != 0:
        raise Failure(f"could not capture window {window}: {done.stderr.decode().strip()}")
    return Image(done.stdout)


def save_screenshot(env, window, path):
    """A PNG of the window with its frame, to be looked at."""
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    done = finish(["import", "-silent", "-window", frame_of(env, window), "png:" + path],
                  env=env, capture_output=True)
    if done.returncode != 0:
        raise Failure(f"could not save a screenshot of window {window}: "
                      f"{done.stderr.decode().strip()}")
    print(f"screenshot saved to {path}")


def near(colour, tolerance=40):
    return lambda pixel: all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


def blue(pixel):
    r, g, b = pixel
    return b > 150 and r < 100 and g < 100


def dark(pixel):
    return max(pixel) < 160


def span(points):
    columns = [x for x, _ in points]
    return max(columns) - min(columns) if columns else 0
