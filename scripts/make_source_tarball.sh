#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

# Writes the source tarball of a release: the files of the tag v<version> (the version the
# package carries, from cmake/identity.cmake) under nomerograf-<version>/, as git archive gives
# them, plus the stamp file release-stamp with the tag's commit and that
# commit's time, from which scripts/build_package.sh takes SOURCE_DATE_EPOCH where there is no
# git. The same tag always gives the same bytes: git archive writes the files in a fixed order,
# owned by root, dated at the commit's time, with modes from the fixed umask given here rather
# than from whatever the user's git configuration says, and xz compresses single-threaded.
#
#   scripts/make_source_tarball.sh OUT_DIR
#
# Leaves OUT_DIR/nomerograf-<version>.tar.xz and prints its path. Needs git, cmake and xz-utils.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mkdir -p "${1:?usage: make_source_tarball.sh OUT_DIR}"
out="$(cd "$1" && pwd)"

version="$(cmake -P "$root/cmake/identity.cmake" DISPLAY_VERSION)"
[[ -n "$version" ]] || {
    echo "make_source_tarball: cmake/identity.cmake gives no version" >&2
    exit 1
}
tag="v$version"
commit="$(git -C "$root" rev-parse -q --verify "refs/tags/$tag^{commit}")" || {
    echo "make_source_tarball: there is no tag $tag for version $version" >&2
    exit 1
}
time="$(git -C "$root" log -1 --format=%ct "$commit")"
name="nomerograf-$version"

stamp="# The commit this source was archived from, and its commit time in seconds since 1970
# (UTC), which scripts/build_package.sh takes as SOURCE_DATE_EPOCH.
commit $commit
time $time
"
# Written under another name first, so that a half-written tarball is never taken for one.
tarball="$out/$name.tar.xz"
git -C "$root" -c tar.umask=022 -c core.autocrlf=false archive --format=tar \
    --prefix="$name/" --add-virtual-file="$name/release-stamp:$stamp" "$tag" |
    xz -9 --threads=1 --check=crc64 >"$tarball.part"
mv "$tarball.part" "$tarball"
echo "$tarball"
