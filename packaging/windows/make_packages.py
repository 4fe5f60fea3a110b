#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

"""Makes the portable zip and the installer of the Windows build from one installed tree, so
that both hold the same files, the program's bytes among them.

Reproducibly: every entry of the zip carries the time SOURCE_DATE_EPOCH gives (the last
commit's), in the order of its path, with fixed attributes; the installer is made by makensis
from the installer script, which keeps no file times, with its file lists written here in the
same order. The installer's licence page shows the notes beside the program (README.txt,
naming everything the program carries and its licence) followed by the program's own licence
and the toolkit's.

usage: make_packages.py STAGE OUT_DIR NAME INSTALLER_SCRIPT MAKENSIS
"""

import os
import re
import subprocess
import sys
import time
import zipfile

# The program, which the installer script knows by this name (PROGRAM).
PROGRAM = "nomerograf.exe"
# Shown on the licence page after README.txt, in this order.
LICENCE_PAGE_TEXTS = ("LICENSE-MIT.txt", "licenses/qt/LGPL-3.0-only.txt")


def installed_files(stage):
    """Every file under STAGE, as paths relative to it with '/', sorted."""
    found = []
    for folder, _, names in os.walk(stage):
        for name in names:
            found.append(os.path.relpath(os.path.join(folder, name), stage).replace(os.sep, "/"))
    return sorted(found)


def write_zip(stage, files, path, top, stamp):
    # A zip's times are local times to the second (even seconds), without a zone: UTC here.
    when = time.gmtime(stamp)[:6]
    with zipfile.ZipFile(path + ".new", "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for name in files:
            entry = zipfile.ZipInfo(f"{top}/{name}", date_time=when)
            entry.compress_type = zipfile.ZIP_DEFLATED
            entry.create_system = 0  # as Windows' own zips say
            entry.external_attr = 0x20  # the archive attribute, nothing more
            with open(os.path.join(stage, name), "rb") as source:
                archive.writestr(entry, source.read(), compresslevel=9)
    os.replace(path + ".new", path)


def windows_path(name):
    return name.replace("/", "\\")


def write_file_lists(files, install_list, uninstall_list):
    """NSIS lines: the install's File commands, folder by folder, and the uninstall's Delete
    commands followed by RMDir for each folder the files lie in and each above it, the deepest
    first, so that a folder holding only folders goes too. The uninstaller removes only what
    the installer put there (RMDir leaves a folder that still holds anything), so that a folder
    the user chose keeps what else it held. The program is left out of the Delete commands:
    the uninstaller removes it first, and the rest only once it is gone (installer.nsi.in)."""
    folders = set()
    for name in files:
        folder = os.path.dirname(name)
        while folder:
            folders.add(folder)
            folder = os.path.dirname(folder)
    folders = sorted(folders, key=lambda folder: (-folder.count("/"), folder))
    with open(install_list, "w", encoding="utf-8") as out:
        current = None
        for name in files:
            folder = os.path.dirname(name)
            if folder != current:
                out.write(f'SetOutPath "$INSTDIR\\{windows_path(folder)}"\n' if folder
                          else 'SetOutPath "$INSTDIR"\n')
                current = folder
            out.write(f'File "${{STAGE}}/{name}"\n')
        out.write('SetOutPath "$INSTDIR"\n')
    with open(uninstall_list, "w", encoding="utf-8") as out:
        for name in (name for name in files if name != PROGRAM):
            out.write(f'Delete "$INSTDIR\\{windows_path(name)}"\n')
        for folder in folders:
            out.write(f'RMDir "$INSTDIR\\{windows_path(folder)}"\n')


def reflowed(text):
    """The text with each paragraph and each list item ("- ") on one line: README.txt is
    broken into lines for Notepad, and the licence page's narrow box wraps whole lines on its
    own, which would break them again at odd places."""
    blocks = []
    for paragraph in re.split(r"\n\s*\n", text):
        items = []
        for line in paragraph.splitlines():
            if line.startswith("- ") or not items:
                items.append(line.strip())
            else:
                items[-1] += " " + line.strip()
        blocks.append("\n".join(items))
    return "\n\n".join(blocks)


def write_licence_page(stage, path):
    parts = []
    for name in ("README.txt",) + LICENCE_PAGE_TEXTS:
        # (README.txt begins with a byte-order mark.)
        with open(os.path.join(stage, name), encoding="utf-8-sig") as text:
            body = text.read().strip()
        # The licences stay as they are written.
        if name == "README.txt":
            body = reflowed(body)
        parts.append(f"===== {name} =====\n\n{body}\n")
    # With a byte-order mark, which tells makensis the text is UTF-8.
    with open(path, "w", encoding="utf-8-sig", newline="\r\n") as out:
        out.write("\n\n".join(parts))


def main():
    stage, out, name, script, makensis = sys.argv[1:6]
    stamp = int(os.environ["SOURCE_DATE_EPOCH"])
    files = installed_files(stage)
    write_zip(stage, files, os.path.join(out, f"{name}.zip"), name, stamp)

    work = os.path.join(out, "installer")
    os.makedirs(work, exist_ok=True)
    lists = os.path.join(work, "install_files.nsh"), os.path.join(work, "uninstall_files.nsh")
    write_file_lists(files, *lists)
    licence = os.path.join(work, "licence_page.txt")
    write_licence_page(stage, licence)
    # Programs and Features shows the size in KiB, each file counted in whole KiB.
    size = sum((os.path.getsize(os.path.join(stage, file)) + 1023) // 1024 for file in files)
    defines = {"STAGE": os.path.abspath(stage), "OUT_FILE": os.path.abspath(
        os.path.join(out, f"{name}.exe")), "INSTALL_FILES": lists[0], "UNINSTALL_FILES": lists[1],
        "LICENCE_PAGE": licence, "ESTIMATED_SIZE": str(size), "PROGRAM": PROGRAM}
    command = [makensis, "-V2", "-INPUTCHARSET", "UTF8"]
    command += [f"-D{key}={value}" for key, value in defines.items()]
    subprocess.run(command + [script], check=True)


if __name__ == "__main__":
    main()
