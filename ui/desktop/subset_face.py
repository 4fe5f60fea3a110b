#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2027 The Nomerograf developers
# SPDX-License-Identifier: MIT

"""Cuts a face the browser build embeds down to the characters the program's text can hold,
and gives it a family name of its own.

usage: subset_face.py SOURCE OUTPUT FAMILY

Every glyph kept is kept whole, with its hinting, its kerning and its substitutions, and the
face's metrics, tables of writing systems and timestamp stay as they were, so that what it
draws is the same to the pixel. The Liberation faces reserve their name for the faces as their
authors made them (the SIL Open Font License's Reserved Font Name), so a cut-down copy is named
FAMILY instead; its copyright and licence records stay. The output is the same bytes for the
same input.
"""

import sys

from fontTools import subset

# What the program's text can hold: its own texts and the toolkit's (Russian and Latin letters,
# « » and the like), and whatever a user can type into the box with a Russian or an English
# keyboard layout, the AltGr and Option levels of the common systems and a phone's long presses
# among them (accented Latin, № and ₽, typographic quotes and dashes, the few Greek letters and
# mathematical signs of a Mac's Option key, the fi and fl ligatures). A character outside these
# is drawn in the toolkit's own face, as one the Liberation faces lack always was.
CHARACTERS = (
    (0x0020, 0x007E),  # Basic Latin
    (0x00A0, 0x017F),  # Latin-1 Supplement, Latin Extended-A
    (0x0192, 0x0192),  # florin
    (0x02C6, 0x02DD),  # the spacing accents
    (0x03A9, 0x03A9),  # Omega
    (0x03C0, 0x03C0),  # pi
    (0x0400, 0x04FF),  # Cyrillic
    (0x2000, 0x206F),  # General Punctuation
    (0x20A0, 0x20CF),  # Currency Symbols
    (0x2100, 0x214F),  # Letterlike Symbols
    (0x2202, 0x2202),  # partial differential
    (0x2206, 0x2206),  # increment
    (0x220F, 0x220F),  # n-ary product
    (0x2211, 0x2212),  # n-ary summation, minus
    (0x221A, 0x221A),  # square root
    (0x221E, 0x221E),  # infinity
    (0x222B, 0x222B),  # integral
    (0x2248, 0x2248),  # almost equal to
    (0x2260, 0x2260),  # not equal to
    (0x2264, 0x2265),  # less-than or equal to, greater-than or equal to
    (0x25CA, 0x25CA),  # lozenge
    (0xFB01, 0xFB02),  # fi, fl
    (0xFFFD, 0xFFFD),  # replacement character
)

# The records that name the face, where the reserved name may not stay.
NAME_RECORDS = (1, 3, 4, 6, 16, 17, 18, 21, 22)


def options():
    kept = subset.Options()
    kept.layout_features = ["*"]
    kept.layout_scripts = ["*"]
    kept.name_IDs = ["*"]
    kept.name_languages = ["*"]
    kept.name_legacy = True
    kept.glyph_names = True
    kept.legacy_cmap = True
    kept.symbol_cmap = True
    kept.notdef_glyph = True
    # A character no face has is drawn as the face's box, as before.
    kept.notdef_outline = True
    kept.prune_unicode_ranges = False
    kept.prune_codepage_ranges = False
    kept.drop_tables = []
    kept.legacy_kern = True
    kept.passthrough_tables = True
    return kept


def rename(face, family):
    names = face["name"]
    old = names.getDebugName(1)
    pairs = ((old, family), (old.replace(" ", ""), family.replace(" ", "")))
    for record in names.names:
        if record.nameID in NAME_RECORDS:
            text = record.toUnicode()
            for before, after in pairs:
                text = text.replace(before, after)
            record.string = text
    reserved = old.split()[0]
    left = [r.nameID for r in names.names
            if r.nameID in NAME_RECORDS and reserved in r.toUnicode()]
    if left:
        raise SystemExit(f"subset_face: {reserved!r} is still in name records {left}")


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__.split("\n\n")[1])
    source, output, family = sys.argv[1:]
    kept = options()
    # As pyftsubset opens and saves it: the bounds and the timestamp are not computed anew.
    face = subset.load_font(source, kept)
    subsetter = subset.Subsetter(options=kept)
    subsetter.populate(unicodes=[c for first, last in CHARACTERS for c in range(first, last + 1)])
    subsetter.subset(face)
    rename(face, family)
    subset.save_font(face, output, kept)


if __name__ == "__main__":
    main()
