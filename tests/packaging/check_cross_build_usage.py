#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

"""The cross builds' scripts read their command lines alike: --toolkit alone, or a build folder
with CMake arguments after it (for the browser build also --run and a command), and anything
else is refused with the usage line and status 2 before anything is installed or built.

Each script runs from a copy of the scripts folder whose set-up script only writes down how it
was called and stops the run, so that nothing is installed, fetched or built.

usage: check_cross_build_usage.py SCRIPTS_FOLDER
"""

import os
import shutil
import subprocess
import sys
import tempfile

STOPPED = 97
STUB = f"""#!/bin/sh
echo "$*" > "$(dirname "$0")/../set-up-called"
exit {STOPPED}
"""

# The script, its arguments, and the set-up tier it goes on to, or None where it must refuse.
CASES = [
    ("build_windows.sh", [], None),
    ("build_windows.sh", ["--toolkit", "extra"], None),
    ("build_windows.sh", ["--toolkit"], "--windows --packages"),
    ("build_windows.sh", ["out", "-DCMAKE_BUILD_TYPE=Release"], "--windows --packages"),
    ("build_web.sh", [], None),
    ("build_web.sh", ["--toolkit", "extra"], None),
    ("build_web.sh", ["--run"], None),
    ("build_web.sh", ["--toolkit"], "--web --packages"),
    ("build_web.sh", ["out", "-DCMAKE_BUILD_TYPE=Release"], "--web --packages"),
]


def run(scripts, script, arguments):
    """The status, standard error and set-up call of one run, in a fresh copy."""
    with tempfile.TemporaryDirectory(prefix="nomerograf-usage-") as root:
        os.mkdir(os.path.join(root, "scripts"))
        shutil.copy(os.path.join(scripts, script), os.path.join(root, "scripts"))
        stub = os.path.join(root, "scripts", "setup.sh")
        with open(stub, "w", encoding="utf-8") as text:
            text.write(STUB)
        os.chmod(stub, 0o755)
        env = dict(os.environ, NOMEROGRAF_CACHE_DIR=os.path.join(root, "cache"))
        done = subprocess.run([os.path.join(root, "scripts", script), *arguments], cwd=root,
                              env=env, capture_output=True, text=True, timeout=60,
                              check=False)
        called = os.path.join(root, "set-up-called")
        setup = open(called, encoding="utf-8").read().strip() if os.path.exists(called) else None
        return done.returncode, done.stderr, setup


def main():
    scripts = sys.argv[1]
    failures = []
    for script, arguments, tier in CASES:
        status, stderr, setup = run(scripts, script, arguments)
        said = f"{script} {' '.join(arguments)}".strip()
        if tier is None:
            if status != 2 or not stderr.startswith("usage: ") or setup is not None:
                failures.append(f"{said}: status {status}, set-up {setup!r}, said {stderr!r}")
        elif status != STOPPED or setup != tier:
            failures.append(f"{said}: status {status}, set-up {setup!r} instead of {tier!r}, "
                            f"said {stderr!r}")
    for failure in failures:
        print(f"FAIL: {failure}", file=sys.stderr)
    if failures:
        raise SystemExit(1)
    print(f"{len(CASES)} command lines read as meant")


if __name__ == "__main__":
    main()
