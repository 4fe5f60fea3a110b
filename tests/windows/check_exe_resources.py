#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

"""Reads the resources back out of the built Windows executable, as Windows and Explorer read
them: the version record (the file and product version in the fixed part, the version as the
program shows it in the texts), the program's own .ico as its first icon with every size of
it, the 256 px one PNG-compressed, and the application manifest (made for Windows 10 and 11,
per-monitor v2 DPI awareness, run as the invoker).

usage: check_exe_resources.py PROGRAM.exe ICON.ico FILE_VERSION DISPLAY_VERSION
"""

import struct
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

from desktop_session import Failure, exit_on_failure

WINDOWS_10_AND_11 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"
ICON_SIZES = (16, 32, 48, 64, 128, 256)
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def resource(program, kind, raw=True):
    """The resources of that type, through wrestool: raw, or as a file of its own (an .ico for
    a group icon)."""
    command = ["wrestool", "-x", f"--type={kind}", program]
    return subprocess.run(command[:2] + ["--raw"] + command[2:] if raw else command,
                          capture_output=True, check=True).stdout


def icon_images(ico):
    """{size: image bytes} of an .ico (0 in a directory entry means 256)."""
    _, kind, count = struct.unpack_from("<3H", ico)
    if kind != 1:
        raise Failure("not an icon file")
    images = {}
    for index in range(count):
        width, height, _, _, _, _, length, offset = struct.unpack_from("<4B2H2I", ico,
                                                                          6 + 16 * index)
        images[(width or 256, height or 256)] = ico[offset:offset + length]
    return images


def version_texts(data):
    """The fixed part's file and product versions and the texts' FileVersion and
    ProductVersion of a version record."""
    # VS_FIXEDFILEINFO begins with its signature; the file and product versions follow the
    # structure's own version, each as two double words (major.minor, patch.tweak).
    fixed = data.index(struct.pack("<I", 0xFEEF04BD))
    words = struct.unpack_from("<6I", data, fixed)
    found = {}
    for name, (high, low) in (("fixed file version", words[2:4]),
                              ("fixed product version", words[4:6])):
        found[name] = f"{high >> 16}.{high & 0xFFFF}.{low >> 16}.{low & 0xFFFF}"
    for name in ("FileVersion", "ProductVersion"):
        key = (name + "\0").encode("utf-16-le")
        start = data.index(key) + len(key)
        start += start % 4  # values start on a double-word boundary
        end = data.index(b"\0\0", start)
        end += (end - start) % 2
        found[name] = data[start:end].decode("utf-16-le")
    return found


def manifest_settings(text):
    """What Windows takes from the manifest, by the local names of its elements."""
    root = ElementTree.fromstring(text)
    settings = {"supportedOS": set()}
    for element in root.iter():
        name = element.tag.rsplit("}", 1)[-1]
        if name == "supportedOS":
            settings["supportedOS"].add(element.get("Id").lower())
        elif name in ("dpiAware", "dpiAwareness"):
            settings[name] = (element.text or "").strip()
        elif name == "requestedExecutionLevel":
            settings[name] = element.get("level")
    return settings


def main():
    program, icon, file_version, display_version = sys.argv[1:5]
    failures = []

    def expect(what, actual, wanted):
        if actual == wanted:
            print(f"ok: {what}: {actual}")
        else:
            failures.append(f"{what}: {actual!r}, not {wanted!r}")

    texts = version_texts(resource(program, 16))
    for name in ("fixed file version", "fixed product version"):
        expect(name, texts[name], file_version)
    for name in ("FileVersion", "ProductVersion"):
        expect(name, texts[name], display_version)

    # wrestool writes the icon's directory afresh, so the images are compared, size by size.
    from_exe = icon_images(resource(program, 14, raw=False))
    with open(icon, "rb") as source:
        from_source = icon_images(source.read())
    expect("icon sizes", sorted(from_exe), [(size, size) for size in ICON_SIZES])
    expect("icon images equal to the .ico's", from_exe == from_source, True)
    expect("256 px icon PNG-compressed", from_exe.get((256, 256), b"")[:8] == PNG_SIGNATURE,
           True)

    settings = manifest_settings(resource(program, 24))
    expect("made for Windows 10 and 11", WINDOWS_10_AND_11 in settings["supportedOS"], True)
    expect("DPI awareness", settings.get("dpiAwareness"), "PerMonitorV2")
    # Read by Windows versions before 10 1607, which know no dpiAwareness.
    expect("DPI awareness (older Windows)", settings.get("dpiAware"), "true/pm")
    expect("execution level", settings.get("requestedExecutionLevel"), "asInvoker")
    if failures:
        raise Failure("; ".join(failures))


if __name__ == "__main__":
    exit_on_failure(main)
