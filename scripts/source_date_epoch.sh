#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

# Prints the time the builds' stamps take (SOURCE_DATE_EPOCH): the one set, else the last
# commit's, in a checkout from git from the commit itself and in a release's source tarball
# (which has no .git) from the stamp file that scripts/make_source_tarball.sh puts in it, so
# that both give the same files.
#
#   scripts/source_date_epoch.sh
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [[ -n "${SOURCE_DATE_EPOCH:-}" ]]; then
    echo "$SOURCE_DATE_EPOCH"
elif [[ -f "$root/release-stamp" ]]; then
    time="$(sed -n 's/^time \([0-9][0-9]*\)$/\1/p' "$root/release-stamp")"
    [[ -n "$time" ]] || {
        echo "source_date_epoch: $root/release-stamp names no commit time" >&2
        exit 1
    }
    echo "$time"
elif [[ -e "$root/.git" ]]; then
    git -C "$root" log -1 --format=%ct
else
    echo "source_date_epoch: $root is neither a git checkout nor a release's source tarball" \
        "(no release-stamp); set SOURCE_DATE_EPOCH" >&2
    exit 1
fi
