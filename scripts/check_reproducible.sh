#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

# Builds the Debian package of the checkout's last commit twice, from two clones at different
# paths, under different umasks, time zones and locales, started from different folders, and
# requires the two packages to be byte for byte the same. On a difference, diffoscope shows
# where it lies. With --windows, the same for the Windows installer and zip
# (scripts/build_windows.sh); with --web, for the web site's archive (scripts/build_web.sh).
#
#   scripts/check_reproducible.sh [DEB]
#   scripts/check_reproducible.sh --windows [INSTALLER.exe PORTABLE.zip [TARBALL]]
#   scripts/check_reproducible.sh --web [SITE.tar.gz]
#
# DEB, a package of the same commit built elsewhere (the release's, which scripts/make_release.sh
# built from the source tarball under the first clone's umask, time zone and locale), stands in
# for the first build, so that only the second is made; so do the release's installer and zip,
# whose notes name the release's source TARBALL, which the second build is then given too, and
# the release's site.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One build: a fresh clone at PATH, built under the umask, time zone and locale given, and
# started from the folder given.
build() {
    local clone="$1" mask="$2" zone="$3" locale="$4" from="$5"
    (umask "$mask" && git clone -q "$root" "$clone")
    (cd "$from" && umask "$mask" && TZ="$zone" LANG="$locale" LC_ALL='' \
        "$clone/scripts/build_package.sh" "$clone-out")
}

# The Windows build's installer and zip from a fresh clone at PATH, under the umask, time zone
# and locale given (without the tests, which the files do not hold), listed one a line.
build_windows() {
    local clone="$1" mask="$2" zone="$3" locale="$4"
    (umask "$mask" && git clone -q "$root" "$clone")
    (umask "$mask" && TZ="$zone" LANG="$locale" LC_ALL='' "$clone/scripts/build_windows.sh" \
        "$clone-out" -DBUILD_TESTING=OFF ${tarball:+"-DNOMEROGRAF_SOURCE_TARBALL=$tarball"}) >&2
    ls "$clone-out"/nomerograf-*-win64.exe "$clone-out"/nomerograf-*-win64.zip
}

# The web site's archive from a fresh clone at PATH, likewise (without the tests).
build_web() {
    local clone="$1" mask="$2" zone="$3" locale="$4"
    (umask "$mask" && git clone -q "$root" "$clone")
    (umask "$mask" && TZ="$zone" LANG="$locale" LC_ALL='' "$clone/scripts/build_web.sh" \
        "$clone-out" -DBUILD_TESTING=OFF) >&2
    ls "$clone"/build-web/nomerograf-*-web.tar.gz
}

same() {
    local first="$1" second="$2"
    echo "check_reproducible: cmp $first $second"
    if ! cmp "$first" "$second"; then
        diffoscope "$first" "$second" || true
        echo "check_reproducible: FAIL: two builds of one commit differ" >&2
        exit 1
    fi
    echo "check_reproducible: two builds of $(git -C "$root" rev-parse --short HEAD) are" \
        "identical: $(sha256sum <"$first" | cut -d' ' -f1) $(basename "$first")"
}

if [[ "${1:-}" == --windows ]]; then
    shift
    tarball=
    if (($# == 3)); then
        tarball="$(realpath "$3")"
        set -- "$1" "$2"
    fi
    if (($#)); then
        mapfile -t firsts < <(realpath "$@")
    else
        mapfile -t firsts < <(build_windows "$work/one" 022 UTC C.UTF-8)
    fi
    mapfile -t seconds < <(build_windows "$work/second/clone/at/another/depth" 077 \
        Asia/Vladivostok ru_RU.UTF-8)
    ((${#firsts[@]} == 2 && ${#seconds[@]} == 2)) || {
        echo "check_reproducible: FAIL: not one installer and one zip each:" \
            "${firsts[*]} / ${seconds[*]}" >&2
        exit 1
    }
    for index in 0 1; do
        same "${firsts[index]}" "${seconds[index]}"
    done
    exit 0
fi

if [[ "${1:-}" == --web ]]; then
    shift
    if (($#)); then
        first="$(realpath "$1")"
    else
        first="$(build_web "$work/one" 022 UTC C.UTF-8)"
    fi
    same "$first" "$(build_web "$work/second/clone/at/another/depth" 077 Asia/Vladivostok \
        ru_RU.UTF-8)"
    exit 0
fi

if (($#)); then
    first="$(realpath "$1")"
else
    first="$(build "$work/one" 022 UTC C.UTF-8 "$PWD")"
fi
second="$(build "$work/second/clone/at/another/depth" 077 Asia/Vladivostok ru_RU.UTF-8 /)"
same "$first" "$second"
