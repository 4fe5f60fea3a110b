#!/usr/bin/env python3
"""Copies C++ sources with every non-ASCII identifier spelt in ASCII, for tools that read only
ASCII code (cppcheck 2.10 stops at the first Cyrillic name).

Each non-ASCII character outside string and character literals becomes _uXXXX_ (its code
point), so names stay distinct and lines keep their numbers; literals and comments are copied
as they are. Paths keep their place relative to ROOT.

usage: ascii_identifiers.py ROOT DESTINATION FILE...
"""

import os
import re
import sys

# Comments and literals, which are copied untouched; a raw string first, as it may hold quotes.
UNTOUCHED = re.compile(r'''
      R"(?P<delimiter>[^()\\\s]{0,16})\(.*?\)(?P=delimiter)"
    | "(?:\\.|[^"\\\n])*"
    | '(?:\\.|[^'\\\n])*'
    | //[^\n]*
    | /\*.*?\*/
''', re.VERBOSE | re.DOTALL)


def ascii_code(code):
    return "".join(c if ord(c) < 128 else f"_u{ord(c):04X}_" for c in code)


def convert(text):
    out = []
    done = 0
    for match in UNTOUCHED.finditer(text):
        out.append(ascii_code(text[done:match.start()]))
        out.append(match.group(0))
        done = match.end()
    out.append(ascii_code(text[done:]))
    return "".join(out)


def main():
    root, destination, files = sys.argv[1], sys.argv[2], sys.argv[3:]
    for path in files:
        relative = os.path.relpath(os.path.abspath(path), os.path.abspath(root))
        target = os.path.join(destination, relative)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(path, encoding="utf-8") as source, \
                open(target, "w", encoding="utf-8") as copy:
            copy.write(convert(source.read()))


if __name__ == "__main__":
    main()
