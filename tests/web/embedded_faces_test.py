#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2027 The Nomerograf developers
# SPDX-License-Identifier: MIT

"""The cut-down faces the browser build embeds, beside the Debian faces they were cut from: each
holds every character of the program's own texts, draws each glyph it keeps as the original
does (the same outline and hinting instructions, advance, side bearing and kerning, and the
same face-wide hinting programs, metrics and writing-system bits), and names no family the
licence reserves.

usage: embedded_faces_test.py SOURCE_ROOT ORIGINAL COPY
"""

import pathlib
import re
import sys

from fontTools.ttLib import TTFont

# Where the program's texts are: its windows, its widgets' fixed texts and the region table.
TEXT_SOURCES = ("ui", "lookup")
# The face-wide tables that shape every glyph's pixels, compared whole.
HINTING_TABLES = ("fpgm", "prep", "cvt ", "gasp")
METRICS = {"head": ("unitsPerEm", "xMin", "yMin", "xMax", "yMax", "macStyle", "lowestRecPPEM"),
           "hhea": ("ascent", "descent", "lineGap", "advanceWidthMax", "minLeftSideBearing",
                    "minRightSideBearing", "xMaxExtent", "caretSlopeRise", "caretSlopeRun"),
           "OS/2": ("xAvgCharWidth", "usWeightClass", "usWidthClass", "fsType",
                    "sTypoAscender", "sTypoDescender", "sTypoLineGap", "usWinAscent",
                    "usWinDescent", "sxHeight", "sCapHeight", "ulUnicodeRange1",
                    "ulUnicodeRange2", "ulUnicodeRange3", "ulUnicodeRange4",
                    "ulCodePageRange1", "ulCodePageRange2", "fsSelection"),
           "post": ("italicAngle", "underlinePosition", "underlineThickness", "isFixedPitch")}
RESERVED = ("Liberation", "Tinos", "Arimo", "Cousine")
# The records that name the face (family, unique id, full and PostScript names, typographic
# and WWS families).
NAME_RECORDS = (1, 3, 4, 6, 16, 17, 18, 21, 22)


def program_characters(root):
    """Every character in the string literals of the program's sources."""
    found = set()
    for folder in TEXT_SOURCES:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h", ".in"):
                continue
            for literal in re.findall(r'"((?:[^"\\\n]|\\.)*)"', path.read_text(encoding="utf-8")):
                found.update(c for c in literal if ord(c) >= 0x20)
    return found


def kerning(face):
    if "kern" not in face:
        return {}
    return {pair: value for table in face["kern"].kernTables
            for pair, value in getattr(table, "kernTable", {}).items()}


def check(original_path, copy_path, characters):
    original, copy = TTFont(original_path), TTFont(copy_path)
    faults = []
    original_map, copy_map = original.getBestCmap(), copy.getBestCmap()
    missing = sorted(c for c in characters if ord(c) in original_map and ord(c) not in copy_map)
    if missing:
        faults.append(f"lacks the program's characters {''.join(missing)!r}")
    glyphs = {original_map[c]: copy_map[c] for c in copy_map if c in original_map}
    if len(glyphs) != len(copy_map):
        faults.append("maps characters the original does not")
    original_glyf, copy_glyf = original["glyf"], copy["glyf"]
    for before, after in sorted(glyphs.items()):
        if original["hmtx"][before] != copy["hmtx"][after]:
            faults.append(f"{before}: metrics {copy['hmtx'][after]}, not {original['hmtx'][before]}")
        a, b = original_glyf[before], copy_glyf[after]
        if a.isComposite() != b.isComposite():
            faults.append(f"{before}: composite in one face only")
            continue
        if a.isComposite():
            if [c.getComponentInfo()[1] for c in a.components] != [
                    c.getComponentInfo()[1] for c in b.components]:
                faults.append(f"{before}: its components are placed otherwise")
        elif a.numberOfContours > 0 and (
                a.getCoordinates(original_glyf)[0] != b.getCoordinates(copy_glyf)[0]
                or list(a.endPtsOfContours) != list(b.endPtsOfContours)
                or list(a.flags) != list(b.flags)):
            faults.append(f"{before}: its outline differs")
        if (getattr(a, "program", None) and a.program.getBytecode()) != (
                getattr(b, "program", None) and b.program.getBytecode()):
            faults.append(f"{before}: its hinting instructions differ")
    for table in HINTING_TABLES:
        if (table in original) != (table in copy) or (
                table in original and original.getTableData(table) != copy.getTableData(table)):
            faults.append(f"its {table.strip()} table differs")
    for table, fields in METRICS.items():
        for field in fields:
            if getattr(original[table], field) != getattr(copy[table], field):
                faults.append(f"{table}.{field} differs")
    renamed = {v: k for k, v in glyphs.items()}
    kept_pairs = {(renamed.get(a), renamed.get(b)): v for (a, b), v in kerning(copy).items()}
    expected = {(a, b): v for (a, b), v in kerning(original).items()
                if a in glyphs and b in glyphs}
    if kept_pairs != expected:
        faults.append(f"kerns {len(kept_pairs)} pairs of its characters, not {len(expected)}")
    for record in copy["name"].names:
        if record.nameID in NAME_RECORDS and any(r in record.toUnicode() for r in RESERVED):
            faults.append(f"name record {record.nameID} keeps a reserved name: {record.toUnicode()!r}")
    return faults


def main():
    root, original, copy = sys.argv[1:]
    faults = check(original, copy, program_characters(pathlib.Path(root)))
    for fault in faults:
        print(f"{pathlib.Path(copy).name}: {fault}")
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
