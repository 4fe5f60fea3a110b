#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

"""Runs a window test on a machine where each Liberation face is made by two foundries, as where
a second copy of it is installed under another name: Qt then lists each family once for each
foundry, with the foundry added, and the stand-ins must still be found by their plain names.

The machine's own fonts are kept; copies of its Liberation Serif and Sans files are added from
a temporary folder, which fontconfig is told come from another foundry.

usage: two_foundries.py TEST_PROGRAM [TEST_FUNCTION...]
"""

import os
import shutil
import subprocess
import sys
import tempfile

FOUNDRY = "nomerograf"
FAMILIES = ["Liberation Serif", "Liberation Sans"]
SKIP = 77


def font_files(family):
    """The machine's files of the family, or none where it is not installed."""
    done = subprocess.run(["fc-list", "-f", "%{file}\\n", f":family={family}"],
                          capture_output=True, text=True, check=True)
    return [line for line in done.stdout.splitlines() if line]


def foundries(env, family):
    done = subprocess.run(["fc-list", "-f", "%{foundry}\\n", f":family={family}"], env=env,
                          capture_output=True, text=True, check=True)
    return {line for line in done.stdout.splitlines() if line}


def main():
    program, functions = sys.argv[1], sys.argv[2:]
    with tempfile.TemporaryDirectory(prefix="nomerograf-foundries-") as home:
        copies = os.path.join(home, "fonts")
        os.mkdir(copies)
        for family in FAMILIES:
            files = font_files(family)
            if not files:
                print(f"{family} is not installed")
                raise SystemExit(SKIP)
            for path in files:
                shutil.copy(path, copies)
        config = os.path.join(home, "fonts.conf")
        with open(config, "w", encoding="utf-8") as text:
            text.write(f"""<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <dir>{copies}</dir>
  <cachedir>{os.path.join(home, "cache")}</cachedir>
  <match target="scan">
    <test name="file" compare="contains"><string>{copies}/</string></test>
    <edit name="foundry" mode="assign"><string>{FOUNDRY}</string></edit>
  </match>
</fontconfig>
""")
        env = dict(os.environ, FONTCONFIG_FILE=config)
        for family in FAMILIES:
            if len(foundries(env, family)) < 2:
                print(f"FAIL: {family} is not made by two foundries here: "
                      f"{sorted(foundries(env, family))}", file=sys.stderr)
                raise SystemExit(1)
        raise SystemExit(subprocess.run([program, *functions], env=env, check=False).returncode)


if __name__ == "__main__":
    main()
