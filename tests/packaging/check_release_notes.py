#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

"""The three places that tell of the newest release agree with the version the package
carries: the top entry of NEWS.md, the software-centre record's newest <release>, and the
Debian changelog's top entry, whose date line's weekday and date must also be the one day
NEWS.md names (the weekday is written by hand there).

    check_release_notes.py VERSION NEWS_MD METAINFO_XML CHANGELOG
"""

import datetime
import email.utils
import re
import sys
import xml.etree.ElementTree as ET


def fail(message):
    print(f"FAIL: {message}")
    sys.exit(1)


def news_entry(path):
    """The version and date of NEWS.md's first "## VERSION (YYYY-MM-DD)" heading."""
    with open(path, encoding="utf-8") as news:
        for line in news:
            if line.startswith("## "):
                found = re.fullmatch(r"## (\S+) \((\d{4}-\d\d-\d\d)\)\n", line)
                if not found:
                    fail(f"NEWS.md's first entry heading is not '## VERSION (YYYY-MM-DD)': "
                         f"{line.strip()!r}")
                return found[1], datetime.date.fromisoformat(found[2])
    fail("NEWS.md has no entry")


def metainfo_release(path):
    """The newest <release>'s version and date: AppStream lists the newest first."""
    release = ET.parse(path).getroot().find("releases/release")
    if release is None:
        fail("the metainfo has no <release>")
    return release.get("version"), datetime.date.fromisoformat(release.get("date"))


def changelog_entry(path):
    """The top entry's version, and the date of its closing " -- NAME <ADDRESS>  DATE" line."""
    with open(path, encoding="utf-8") as changelog:
        lines = changelog.read().split("\n")
    found = re.match(r"nomerograf \(([^)]+)\) ", lines[0])
    if not found:
        fail(f"the changelog does not start with a nomerograf entry: {lines[0]!r}")
    trailer = next((line for line in lines if line.startswith(" -- ")), None)
    if trailer is None:
        fail("the changelog's top entry has no ' -- ' line")
    written = trailer.split(">  ", 1)[-1]
    stamp = email.utils.parsedate_to_datetime(written)
    # Read back as written, so that a weekday that is not the date's own shows.
    if email.utils.format_datetime(stamp) != written:
        fail(f"the changelog's date {written!r} is not {email.utils.format_datetime(stamp)!r}")
    return found[1], stamp.date()


def main():
    version, news_md, metainfo, changelog = sys.argv[1:]
    places = {
        "NEWS.md": news_entry(news_md),
        "the metainfo": metainfo_release(metainfo),
        "the Debian changelog": changelog_entry(changelog),
    }
    for place, (its_version, its_day) in places.items():
        print(f"{place}: {its_version} of {its_day}")
    if {*places.values()} != {(version, places["NEWS.md"][1])}:
        fail(f"the newest release is not one version ({version}, the package's) of one date")


if __name__ == "__main__":
    main()
