#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

# Fetches Debian's source of the toolkit (qt6-base) at VERSION with apt and unpacks it into
# WORK_DIR/source, for the cross builds of the toolkit (scripts/build_windows.sh and
# scripts/build_web.sh). The system's own archives are read as source archives through a private
# list in WORK_DIR: the system's apt sources stay as they are, and no root is needed.
#
#   scripts/fetch_qt_source.sh WORK_DIR VERSION
set -euo pipefail

work="$1"
version="$2"
apt_dir="$work/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/sources" "$apt_dir/archives/partial"
for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f "$list" ]] && sed -n 's/^deb /deb-src /p' "$list"
done >"$apt_dir/sources/system.list"
for list in /etc/apt/sources.list.d/*.sources; do
    [[ -f "$list" ]] && sed 's/^Types:.*/Types: deb-src/' "$list" \
        >"$apt_dir/sources/$(basename "$list")"
done
apt_options=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir/sources"
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache::Archives=$apt_dir/archives"
    -o Debug::NoLocking=1)
apt-get "${apt_options[@]}" update >"$work/apt-update.log" 2>&1 ||
    { cat "$work/apt-update.log" >&2 && exit 1; }
(cd "$work" && apt-get "${apt_options[@]}" source --download-only "qt6-base=$version")
(cd "$work" && dpkg-source --no-check -x qt6-base_*.dsc source >/dev/null)
