#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

"""The manual pages as man renders them: for a terminal without Cyrillic (the C locale, where
man renders for ASCII) and for a UTF-8 one. In each, groff must have a glyph for every
character (a character it cannot render is dropped, with a warning), and the buttons the page
tells the reader to press, and the author, must be there by name.

    check_manual_pages.py GROFF ENGLISH_PAGE RUSSIAN_PAGE

The pages may be gzip-compressed, as they are installed.
"""

import gzip
import os
import re
import subprocess
import sys

# Each row: the page, the device man renders it for, and texts the reader must find in it.
CASES = {
    "English page in the C locale": (
        "english", "ascii", ["press Pokazat' (Show) (or Enter)", "The Spisok (List) button",
                             "and O programme (About) shows", "Zorvel'd <"]),
    "English page in a UTF-8 locale": (
        "english", "utf8", ["press Показать (or Enter)", "The Список button",
                            "and О программе shows", "Зорвельд <"]),
    "Russian page in a Russian UTF-8 locale": (
        "russian", "utf8", ["ОПИСАНИЕ", "нажмите Показать (или Enter)",
                            "Кнопка Список", "а О программе показывает", "Зорвельд <"]),
}


def render(groff, page, device):
    """The page's text as groff gives it for the device, with its warnings."""
    with open(page, "rb") as source:
        troff = source.read()
    if troff.startswith(b"\x1f\x8b"):
        troff = gzip.decompress(troff)
    # -k reads the page's encoding as man does; no hyphenation, so that words stay whole.
    done = subprocess.run([groff, "-k", "-man", "-rHY=0", f"-T{device}", "-ww", "-P", "-cbou"],
                          input=troff, capture_output=True, timeout=60, check=False,
                          env=dict(os.environ, LANG="C", LC_ALL="C"))
    text = done.stdout.decode("utf-8", errors="replace")
    return " ".join(text.split()), done.stderr.decode(errors="replace").strip(), done.returncode


def main():
    groff, english, russian = sys.argv[1:]
    pages = {"english": english, "russian": russian}
    failures = []
    for name, (page, device, expected) in CASES.items():
        text, warnings, status = render(groff, pages[page], device)
        if status != 0 or warnings:
            failures.append(f"{name}: groff -T{device} ended with {status}: {warnings}")
        for wanted in expected:
            if wanted not in text:
                failures.append(f"{name}: no {wanted!r} in: {text}")
        if device == "ascii" and re.search(r"[^\x00-\x7f]", text):
            failures.append(f"{name}: characters outside ASCII in: {text}")
    for failure in failures:
        print(f"FAIL: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
