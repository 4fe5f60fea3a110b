#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

# Checks the build installed into an empty staging root (the packaging.stage_install fixture):
# exactly the files a desktop needs arrive where it looks for them: no more (stray test or library files would end up in
# the package), no less, and each icon of the size its folder promises. The Debian package's
# changelog and copyright file are not among them: they are the package's own, which
# scripts/check_package.sh checks with lintian.
#
#   check_install_tree.sh STAGING_ROOT APP_ID ICON_SIZES...
set -euo pipefail

root="$1" app_id="$2"
shift 2
icon_sizes=("$@")

expected=(
    usr/bin/nomerograf
    "usr/share/applications/$app_id.desktop"
    "usr/share/metainfo/$app_id.metainfo.xml"
    "usr/share/icons/hicolor/scalable/apps/$app_id.svg"
    usr/share/man/man1/nomerograf.1.gz
    usr/share/man/ru/man1/nomerograf.1.gz
)
for size in "${icon_sizes[@]}"; do
    expected+=("usr/share/icons/hicolor/${size}x$size/apps/$app_id.png")
done

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

if ! diff -u <(printf '%s\n' "${expected[@]}" | sort) <(cd "$root" && find . -type f -printf '%P\n' | sort); then
    fail "installed files differ from the expected list (- expected, + installed)"
fi

[[ -x "$root/usr/bin/nomerograf" ]] || fail "the program is not executable"

# The menu entry finds its icon by name, and the software centre its record by id.
desktop_entry="$root/usr/share/applications/$app_id.desktop"
[[ ! -f "$desktop_entry" ]] || grep -qx "Icon=$app_id" "$desktop_entry" ||
    fail "the menu entry does not name the icon $app_id"
metainfo="$root/usr/share/metainfo/$app_id.metainfo.xml"
[[ ! -f "$metainfo" ]] || grep -q "<id>$app_id</id>" "$metainfo" ||
    fail "the metainfo's component id is not $app_id"

for size in "${icon_sizes[@]}"; do
    icon="$root/usr/share/icons/hicolor/${size}x$size/apps/$app_id.png"
    [[ -f "$icon" ]] || continue
    description="$(file -b "$icon")"
    [[ "$description" == "PNG image data, $size x $size,"* ]] ||
        fail "${size}x$size icon is $description"
done
svg="$root/usr/share/icons/hicolor/scalable/apps/$app_id.svg"
[[ ! -f "$svg" ]] || [[ "$(file -b "$svg")" == "SVG Scalable Vector Graphics image"* ]] ||
    fail "scalable icon is $(file -b "$svg")"

for compressed in "$root"/usr/share/man/{,ru/}man1/nomerograf.1.gz; do
    [[ ! -f "$compressed" ]] || gzip -t "$compressed" || fail "$compressed is not valid gzip"
done

# Seen from the installed tree, the software-centre record must find its menu entry and icon.
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree"

((failures == 0))
