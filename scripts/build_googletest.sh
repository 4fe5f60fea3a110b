#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

# Builds GoogleTest from Debian's source of it (/usr/src/googletest) with a cross toolchain and
# installs it into PREFIX, for the lookup tests of the cross builds. PREFIX appears whole or not
# at all: the build happens in a scratch folder beside it. The caller holds the cache's lock.
#
#   scripts/build_googletest.sh TOOLCHAIN_FILE PREFIX JOBS [CMAKE_ARGUMENT...]
set -euo pipefail

toolchain="$1" prefix="$2" jobs="$3"
shift 3
work="$(mktemp -d "$(dirname "$prefix")/.googletest-build-XXXXXX")"
trap 'rm -rf "$work"' EXIT
cmake -S /usr/src/googletest -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >/dev/null
cmake --build "$work/build" --parallel "$jobs" >/dev/null
DESTDIR="$work/installed" cmake --install "$work/build" >/dev/null
mv -T "$work/installed$prefix" "$prefix"
