#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

"""The installed program starts on a desktop of its own and shows its main window, with the
window icon the executable carries: run from an empty folder, with no data folders in which
to find icons, so that the window shows only what the program brings.

    installed_program_starts.py PROGRAM

Prints what it saw, a line each; ends with status 1 on a failure.
"""

import os
import subprocess
import sys
import tempfile

import desktop_session as ds


def main():
    program = os.path.abspath(sys.argv[1])
    with ds.VirtualDesktop() as desktop, tempfile.TemporaryDirectory() as empty:
        env = dict(desktop.env, XDG_DATA_DIRS=empty, XDG_DATA_HOME=empty, QT_QPA_PLATFORM="xcb")
        with ds.running(program, env, cwd=empty, stdout=subprocess.PIPE,
                        stderr=subprocess.STDOUT) as process:
            try:
                window = ds.only_window(env, "main")
            except ds.Failure:
                sys.stdout.write(ds.output_of_killed(process).decode(errors="replace"))
                raise
            print(f"main window {ds.FORMS['main'].title!r} is shown (window {window})")
            if not ds.x_property(env, window, "_NET_WM_ICON"):
                raise ds.Failure("the main window has no icon of its own")
            print("the window icon comes from inside the executable")
            if process.poll() is not None:
                raise ds.Failure(f"{program} ended by itself")


if __name__ == "__main__":
    ds.exit_on_failure(main)
