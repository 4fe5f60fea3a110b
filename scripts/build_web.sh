#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

# Builds Nomerograf for the browser (WebAssembly) on Debian 13 and leaves in OUT_DIR a
# self-contained site that any static web server can serve, with a .gz and a .br copy beside
# each file.
#
#   scripts/build_web.sh OUT_DIR [CMAKE_ARGUMENT...]
#   scripts/build_web.sh --run COMMAND...
#   scripts/build_web.sh --toolkit
#
# Installs what it needs through scripts/setup.sh --web. Debian ships no toolkit for
# WebAssembly: scripts/build_toolkit.py builds a minimal single-threaded static one with
# Debian's emscripten from Debian's own source of the host's toolkit the first time, and keeps
# it in the cache; two runs at once build it once. Then the program and its tests are built in
# the build folder below (further arguments go to its CMake configure step), `ctest --test-dir
# build-web` runs the tests under node and in headless Chromium, and the site is copied to
# OUT_DIR, which must be empty or hold an earlier site, and packed into the build folder's
# nomerograf-VERSION-web.tar.gz, the release's file of it.
# With --run, only runs the command in the environment the build folder's own steps need
# (emscripten's cache and the SDK layout the toolkit looks for), e.g.
# `scripts/build_web.sh --run cmake --build build-web --target web_benchmark`. With --toolkit,
# only the toolkit and GoogleTest are made ready in the cache (CI builds them ahead, while its
# first stages leave cores idle).
#
#   NOMEROGRAF_WEB_BUILD_DIR  the build folder (default: build-web/ in the checkout)
#
# and the settings scripts/build_toolkit.py reads.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
run_only=false toolkit_only=false
case "${1:-}" in
--run) run_only=true && shift ;;
--toolkit) toolkit_only=true && shift ;;
esac
# --toolkit takes nothing more; the others a folder or a command at least.
if $toolkit_only; then (($# == 0)); else (($# > 0)); fi || {
    echo "usage: $0 OUT_DIR [CMAKE_ARGUMENT...] | --run COMMAND... | --toolkit" >&2
    exit 2
}
cache="${NOMEROGRAF_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/nomerograf}"
jobs="${NOMEROGRAF_JOBS:-$(nproc)}"

$run_only || "$root/scripts/setup.sh" --web --packages
# The page gives the toolkit a container for its windows and leaves their frames to it, as Qt
# 6.8's web platform wants; Qt 6.4's draws on a canvas of its own there, over the page.
qt_version="$(dpkg-query -W -f='${Version}' qt6-base-dev)"
if dpkg --compare-versions "$qt_version" lt 6.8; then
    echo "build_web: the site needs Qt 6.8 (Debian 13); this system has $qt_version" >&2
    exit 1
fi
mkdir -p "$cache"

# Debian's emscripten builds its C and C++ libraries on first use, into a cache its own
# configuration freezes: a writable one of ours, per emscripten version, instead.
emscripten_version="$(dpkg-query -W -f='${Version}' emscripten)"
export EM_CACHE="$cache/emscripten-$emscripten_version"
export EM_FROZEN_CACHE=
# Its JavaScript tools find their modules where Debian puts them also when the node on PATH is
# not Debian's.
export NODE_PATH=/usr/share/nodejs
# emscripten's CMake file finds the compiler through this where it is reached by another path.
export EMSCRIPTEN=/usr/share/emscripten
# The toolkit's CMake files look for an emscripten SDK's layout; this one points at Debian's.
export EMSDK="$cache/emsdk-$emscripten_version"
if [[ ! -x "$EMSDK/upstream/emscripten/emcc" ]]; then
    mkdir -p "$EMSDK/upstream/emscripten"
    ln -sfn /usr/share/emscripten/cmake "$EMSDK/upstream/emscripten/cmake"
    ln -sfn /usr/bin/em++ "$EMSDK/upstream/emscripten/em++"
    echo "EMSCRIPTEN_ROOT = 'upstream/emscripten'" >"$EMSDK/.emscripten"
    ln -sfn /usr/bin/emcc "$EMSDK/upstream/emscripten/emcc"
fi
$run_only && exec "$@"

if ! $toolkit_only; then
    mkdir -p "$1"
    out="$(cd "$1" && pwd)"
    shift
    # The site replaces what is in OUT_DIR: only an earlier site, never a folder of something
    # else.
    if [[ -n "$(ls -A "$out")" && ! -f "$out/sw.js" ]]; then
        echo "build_web: $out holds something other than a site; give an empty folder" >&2
        exit 2
    fi
fi
build="${NOMEROGRAF_WEB_BUILD_DIR:-$root/build-web}"
# The toolkit and GoogleTest for the browser, built once and kept in the cache.
prefixes="$("$root/scripts/build_toolkit.py" web)"
qt_prefix="${prefixes%%$'\n'*}" gtest_prefix="${prefixes#*$'\n'}"
$toolkit_only && exit

echo "build_web: building the program for the browser in $build"
# A build folder configured against another toolkit keeps that toolkit: CMake reads the
# toolchain file once.
toolchain="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake"
if [[ -f "$build/CMakeCache.txt" ]] &&
    ! grep -q "^CMAKE_TOOLCHAIN_FILE:[A-Z]*=$toolchain\$" "$build/CMakeCache.txt"; then
    rm -rf "$build"
fi
configure_args=("$@")
[[ "${CI:-}" == true ]] && configure_args+=(-DNOMEROGRAF_WERROR=ON)
# The resources' and the archive's file times are the last commit's (as scripts/build_package.sh
# takes it), and no build path is in the program, so that the site is the same from any clone.
SOURCE_DATE_EPOCH="$("$root/scripts/source_date_epoch.sh")"
export SOURCE_DATE_EPOCH
# Debian's source of the toolkit has its static plug-ins left out of a program's link by
# default; this program needs its own in.
cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DGTest_DIR="$gtest_prefix/lib/cmake/GTest" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$root=. -ffile-prefix-map=$build=build" \
    -DQT_SKIP_AUTO_PLUGIN_INCLUSION=OFF -DBUILD_TESTING=ON "${configure_args[@]}" >/dev/null
cmake --build "$build" --parallel "$jobs"

# The site, as the build wrote it.
find "$out" -mindepth 1 -maxdepth 1 -exec rm -rf {} +
cp -a "$build/packaging/web/site/." "$out/"
echo "build_web: the site is in $out ($(du -sh --apparent-size "$out" | cut -f1))"

# And as one release file, the same from any clone of a commit: its files in name order, in one
# folder, owned by no one, with plain modes and the last commit's time.
version="$(cmake -P "$root/cmake/identity.cmake" DISPLAY_VERSION)"
archive="$build/nomerograf-$version-web.tar.gz"
tar --sort=name --format=gnu --owner=0 --group=0 --numeric-owner --mode=u=rwX,go=rX \
    --mtime="@$SOURCE_DATE_EPOCH" --transform="s|^site|nomerograf-$version-web|" \
    -C "$build/packaging/web" -cf - site | gzip -9n >"$archive"
echo "build_web: the site's archive is $archive ($(stat -c %s "$archive") bytes)"
