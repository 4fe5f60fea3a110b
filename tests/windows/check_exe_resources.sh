#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

# Reads the version record and the icon back out of the built Windows executable, as Explorer
# reads them: file and product version 1.0.0.0 in the fixed part, "1.00" as the texts, and the
# program's own .ico as its first icon.
#
#   check_exe_resources.sh PROGRAM.exe ICON.ico
set -euo pipefail

program="$1" icon="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

wrestool -x --raw --type=16 "$program" >"$work/version.bin"
wrestool -x --type=14 "$program" >"$work/icon.ico"

python3 - "$work/version.bin" <<'PYTHON'
import struct
import sys

data = open(sys.argv[1], "rb").read()
failures = 0


def expect(what, actual, wanted):
    global failures
    if actual == wanted:
        print(f"ok: {what}: {actual}")
    else:
        print(f"FAIL: {what}: {actual}, not {wanted}")
        failures += 1


# VS_FIXEDFILEINFO begins with its signature; the file and product versions follow the
# structure's own version, each as two double words (major.minor, patch.tweak).
fixed = data.index(struct.pack("<I", 0xFEEF04BD))
words = struct.unpack_from("<6I", data, fixed)
for name, (high, low) in (("file version", words[2:4]), ("product version", words[4:6])):
    expect(name, f"{high >> 16}.{high & 0xFFFF}.{low >> 16}.{low & 0xFFFF}", "1.0.0.0")
for name in ("FileVersion", "ProductVersion"):
    key = (name + "\0").encode("utf-16-le")
    start = data.index(key) + len(key)
    start += start % 4  # values start on a double-word boundary
    end = data.index(b"\0\0", start)
    end += (end - start) % 2
    expect(name, data[start:end].decode("utf-16-le"), "1.00")
sys.exit(1 if failures else 0)
PYTHON

# wrestool writes the icon's directory afresh, so the pictures are compared, size by size.
convert "$work/icon.ico" "$work/from_exe.rgba"
convert "$icon" "$work/from_source.rgba"
sizes="$(identify -format '%wx%h ' "$work/icon.ico")"
if [[ "$sizes" == "$(identify -format '%wx%h ' "$icon")" ]] &&
    cmp -s "$work/from_exe.rgba" "$work/from_source.rgba"; then
    echo "ok: the first icon is $(basename "$icon"), at $sizes"
else
    echo "FAIL: the executable's icon differs from $icon"
    exit 1
fi
