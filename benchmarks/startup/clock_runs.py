# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

"""Runs of the benchmarks' clock (frame_clock) and its figures, and the two font sets they run
on."""

import contextlib
import os
import subprocess
import sys

from desktop_session import VirtualDesktop

# frame_clock's exit status when it could not reach the display; the run is tried again.
DISPLAY_FAILED = 3
ATTEMPTS = 3

# Where fontconfig looks on this system, and the folders of the few faces a desktop has (Debian 13
# keeps fonts-liberation2's faces in fonts-liberation's folder).
SYSTEM_FONT_FOLDERS = ("/usr/share/fonts", "/usr/local/share/fonts")
DESKTOP_FONT_FOLDERS = ("/usr/share/fonts/truetype/dejavu",
                        "/usr/share/fonts/truetype/liberation2",
                        "/usr/share/fonts/truetype/liberation")
FONT_SUFFIXES = (".ttf", ".otf", ".ttc", ".otc", ".pfb", ".pfa", ".pcf.gz", ".pcf", ".otb")
# Only these folders, with the system's rules for them (its aliases, hinting and the like).
DESKTOP_FONTCONFIG = """<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
{folders}
  <cachedir>{cache}</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
"""


def clock_run(clock, mode, settle_ms, program, *arguments, env, timeout):
    """One line of figures per window timed, each as {"map": ms, "frame": ms, ...}; ends the
    benchmark when the program showed no frame."""
    for _ in range(ATTEMPTS):
        done = subprocess.run([clock, mode, str(settle_ms), program, *arguments], env=env,
                              capture_output=True, text=True, timeout=timeout, check=False)
        if done.returncode != DISPLAY_FAILED:
            break
    if done.returncode != 0:
        sys.exit(f"{program}: {done.stderr.strip()}")
    return [{key: float(value) for key, value in zip(fields[::2], fields[1::2])}
            for fields in (line.split() for line in done.stdout.splitlines())]


def font_files(folders):
    """How many font files the folders hold, however deep."""
    return sum(name.endswith(FONT_SUFFIXES) for folder in folders
               for _, _, names in os.walk(folder) for name in names)


def desktop_fonts(env, home):
    """The environment with fontconfig reading only the desktop's few faces."""
    folder = os.path.join(home, "desktop-fonts")
    os.makedirs(os.path.join(folder, "cache"))
    path = os.path.join(folder, "fonts.conf")
    with open(path, "w", encoding="utf-8") as out:
        out.write(DESKTOP_FONTCONFIG.format(
            folders="\n".join(f"  <dir>{name}</dir>" for name in DESKTOP_FONT_FOLDERS),
            cache=os.path.join(folder, "cache")))
    return dict(env, FONTCONFIG_FILE=path)


@contextlib.contextmanager
def font_sets_on_bare_desktop():
    """The font sets (font_sets), on one virtual desktop with no window manager, no session bus
    and none of a desktop's Qt settings, which the benchmarks' programs would read."""
    with VirtualDesktop(window_manager=None, session_bus=False) as desktop:
        env = {key: value for key, value in desktop.env.items() if not key.startswith("QT_")}
        yield font_sets(env, desktop.home.name)


def font_sets(env, home):
    """(title, environment) for the machine's own fonts and for a desktop's few faces, which a
    machine with thousands of fonts would hide (see startup_benchmark.py)."""
    return ((f"the machine's fonts ({font_files(SYSTEM_FONT_FOLDERS)} font files)", env),
            (f"a desktop's few: DejaVu and Liberation only "
             f"({font_files(DESKTOP_FONT_FOLDERS)} font files)", desktop_fonts(env, home)))
