#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

# Builds Nomerograf for 64-bit Windows on Debian and leaves in OUT_DIR the self-contained
# nomerograf.exe, a portable zip and the installer nomerograf-<version>-win64.exe (the version
# cmake/identity.cmake declares).
#
#   scripts/build_windows.sh OUT_DIR [CMAKE_ARGUMENT...]
#   scripts/build_windows.sh --toolkit
#
# Installs what it needs through scripts/setup.sh --windows. Debian ships no toolkit for
# Windows: scripts/build_toolkit.py builds a minimal static one from Debian's own source of the
# host's toolkit the first time, about 12 minutes on two cores, and keeps it in the cache. Then
# the program and its tests are built for Windows in OUT_DIR/build (further arguments go to its
# CMake configure step); `ctest --test-dir OUT_DIR/build` runs the tests under Wine. With
# --toolkit, only the toolkit and GoogleTest are made ready in the cache (CI builds them ahead,
# while its first stages leave cores idle).
#
# The toolkit is linked in statically; its licence, the LGPL, lets whoever has the program
# relink it against a changed toolkit. Either setting below does that (README.md, Windows):
#
#   NOMEROGRAF_QT_SOURCE  a qt6-base source folder (Debian's, unpacked with apt-get source, and
#                         changed at will) to build the toolkit from, instead of fetching it
#   NOMEROGRAF_QT_PREFIX  an installed toolkit for Windows to link against, as it is, instead of
#                         building one
#
# and NOMEROGRAF_CACHE_DIR and NOMEROGRAF_JOBS as scripts/build_toolkit.py says.
#
# The program, the zip and the installer are made reproducibly: their time stamps are the last
# commit's (SOURCE_DATE_EPOCH, as scripts/build_package.sh takes it), so two builds of one
# commit give the same bytes.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
toolkit_only=false
[[ "${1:-}" == --toolkit ]] && toolkit_only=true && shift
# --toolkit takes nothing more; a build a folder at least.
if $toolkit_only; then (($# == 0)); else (($# > 0)); fi || {
    echo "usage: $0 OUT_DIR [CMAKE_ARGUMENT...] | --toolkit" >&2
    exit 2
}
if ! $toolkit_only; then
    mkdir -p "$1"
    out="$(cd "$1" && pwd)"
    shift
fi
jobs="${NOMEROGRAF_JOBS:-$(nproc)}"
toolchain="$root/packaging/windows/mingw-w64-x86_64.cmake"

"$root/scripts/setup.sh" --windows --packages

# The toolkit and GoogleTest for Windows, built once and kept in the cache.
prefixes="$("$root/scripts/build_toolkit.py" windows)"
qt_prefix="${prefixes%%$'\n'*}" gtest_prefix="${prefixes#*$'\n'}"
qt_source_note="$qt_prefix/nomerograf-toolkit-source.txt"
$toolkit_only && exit

echo "build_windows: building the program for Windows in $out/build"
build="$out/build"
SOURCE_DATE_EPOCH="$("$root/scripts/source_date_epoch.sh")"
export SOURCE_DATE_EPOCH
configure_args=("$@")
[[ "${CI:-}" == true ]] && configure_args+=(-DNOMEROGRAF_WERROR=ON)
# One executable with the C++ runtime linked in, as the toolkit is: nothing to install beside it.
# No build path in it (the file names that assertions and messages carry are the source's
# relative ones), and for the link time in its header the linker takes SOURCE_DATE_EPOCH (none
# at all without it), so that it is the same from any clone. Debian's source of the toolkit has
# its static plug-ins left out of a program's link by default; this program needs its own in.
cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$qt_prefix;$gtest_prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_SKIP_AUTO_PLUGIN_INCLUSION=OFF \
    -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$root=. -ffile-prefix-map=$build=build" \
    -DCMAKE_EXE_LINKER_FLAGS="-static -Wl,--no-insert-timestamp" -DBUILD_TESTING=ON \
    -DNOMEROGRAF_QT_SOURCE_NOTE="$qt_source_note" \
    "${configure_args[@]}" >/dev/null
cmake --build "$build" --parallel "$jobs"
# The zip and the installer hold the same installed files, and the bare program is the one in
# them (packaging/windows/make_packages.py).
rm -rf "$build/stage"
cmake --install "$build" --prefix "$build/stage" --strip >/dev/null
cmake --build "$build" --target windows_packages >/dev/null
cp "$build/stage/nomerograf.exe" "$build"/nomerograf-*-win64.{zip,exe} "$out/"
ls -l "$out"/nomerograf.exe "$out"/nomerograf-*-win64.{zip,exe}

# The tests' Wine prefix, made now: made during CTest's start, it would outlast GoogleTest's
# time for listing the tests. Its server is stopped and waited for, so that nothing writes
# into the prefix once this script has ended (and its caller may remove the folder).
if [[ -f "$build/lookup_test.exe" ]]; then
    "$root/tests/windows/wine_run.sh" "$build/lookup_test.exe" --gtest_list_tests >/dev/null
    WINEPREFIX="$build/wine-prefix" wineserver -k || true
    WINEPREFIX="$build/wine-prefix" wineserver -w
fi
