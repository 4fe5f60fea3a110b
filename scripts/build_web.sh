#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

# Builds Nomerograf for the browser (WebAssembly) on Debian 12 and leaves in OUT_DIR a
# self-contained site that any static web server can serve, with a .gz and a .br copy beside
# each file.
#
#   scripts/build_web.sh OUT_DIR [CMAKE_ARGUMENT...]
#   scripts/build_web.sh --run COMMAND...
#   scripts/build_web.sh --toolkit
#
# Installs what it needs through scripts/setup.sh --web. Debian ships no toolkit for
# WebAssembly, so the first run fetches Debian's own source of it with apt (through a private
# list of source archives; the system's apt sources stay as they are) and cross-builds a minimal
# single-threaded static copy with Debian's emscripten; it is kept in the cache folder below,
# named after the toolkit's version and a hash of how it was built, and later runs reuse it. Two
# runs at once build it once: the second waits for the first and takes its toolkit. Then the
# program and its tests are built in the build folder below (further arguments go to its CMake
# configure step), `ctest --test-dir build-web` runs the tests under node and in headless
# Chromium, and the site is copied to OUT_DIR, which must be empty or hold an earlier site.
# With --run, only runs the command in the environment the build folder's own steps need
# (emscripten's cache and the SDK layout the toolkit looks for), e.g.
# `scripts/build_web.sh --run cmake --build build-web --target web_benchmark`. With --toolkit,
# only the toolkit and GoogleTest are made ready in the cache (CI builds them ahead, while its
# first stages leave cores idle).
#
#   NOMEROGRAF_WEB_BUILD_DIR  the build folder (default: build-web/ in the checkout)
#   NOMEROGRAF_CACHE_DIR      where built toolkits are kept (default: ~/.cache/nomerograf)
#   NOMEROGRAF_JOBS           parallel build jobs (default: the number of cores)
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
emscripten_toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake

$run_only || "$root/scripts/setup.sh" --web --packages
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
# The toolkit's source is the one of the host's toolkit, whose tools (moc, rcc, uic) the cross
# build runs and which must match it.
qt_version="$(dpkg-query -W -f='${Version}' qt6-base-dev)"
qt_upstream="${qt_version%%+*}"

# Only what the program and its tests use: the widgets, Qt Test, and the picture formats of the
# artwork, on one thread. The web platform draws every window through WebGL, so OpenGL ES 2
# stays. Every third-party library is the toolkit's bundled copy, built in.
qt_configure=(
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_BUILD_TYPE=Release
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten -DINPUT_opengl=es2
)
for feature in thread network sql dbus printsupport concurrent xml icu vulkan zstd glib jpeg \
    androiddeployqt tabletevent system_zlib system_png system_harfbuzz system_freetype \
    system_pcre2 system_doubleconversion; do
    qt_configure+=("-DFEATURE_$feature=OFF")
done
for feature in gui widgets opengl png gif ico freetype harfbuzz testlib; do
    qt_configure+=("-DFEATURE_$feature=ON")
done

build_qt() {
    local work
    # Beside the cache entry, so that the finished toolkit is moved into place in one rename
    # and an interrupted build never leaves a half-installed one where a later run looks.
    work="$(mktemp -d "$cache/.qt-wasm-build-XXXXXX")"
    # shellcheck disable=SC2064 # the folder is known now
    trap "rm -rf '$work'" EXIT

    echo "build_web: fetching Debian's qt6-base $qt_version source"
    "$root/scripts/fetch_qt_source.sh" "$work" "$qt_version"

    echo "build_web: building the toolkit for WebAssembly ($jobs jobs)"
    cmake -S "$work/source" -B "$work/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$emscripten_toolchain" \
        -DCMAKE_INSTALL_PREFIX="$qt_prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        "${qt_configure[@]}" >"$work/configure.log" 2>&1 ||
        { tail -n 60 "$work/configure.log" >&2 && return 1; }
    cmake --build "$work/build" --parallel "$jobs"
    DESTDIR="$work/installed" cmake --install "$work/build" >/dev/null
    # The toolkit's licences and those of the libraries bundled in it go out with the site:
    # each part's record (qt_attribution.json) and the licence files it names, where the
    # source keeps them.
    local licences="$work/installed$qt_prefix/licenses"
    mkdir -p "$licences"
    cp "$work/source/LICENSES/"{LGPL-3.0-only,GPL-3.0-only}.txt "$licences"
    python3 - "$work/source/src" "$licences" <<'PYTHON'
import json, pathlib, shutil, sys
source, licences = map(pathlib.Path, sys.argv[1:])
for record in source.rglob("qt_attribution.json"):
    folder = record.parent.relative_to(source)
    (licences / folder).mkdir(parents=True, exist_ok=True)
    shutil.copy(record, licences / folder)
    parts = json.loads(record.read_text(encoding="utf-8"), strict=False)
    for part in parts if isinstance(parts, list) else [parts]:
        named = part.get("LicenseFiles") or [part.get("LicenseFile", "")]
        for name in filter(None, named):
            if (record.parent / name).is_file():
                (licences / folder / name).parent.mkdir(parents=True, exist_ok=True)
                shutil.copy(record.parent / name, licences / folder / name)
PYTHON
    mv -T "$work/installed$qt_prefix" "$qt_prefix"
    rm -rf "$work"
    trap - EXIT
}

# The hash covers whatever changes the built toolkit: how it is built (the function above), the
# source's version, the configure options and the compiler.
qt_key="$({
    declare -f build_qt
    echo "$qt_version"
    printf '%s\n' "${qt_configure[@]}"
    echo "$emscripten_version"
} | sha256sum | cut -c1-12)"
qt_prefix="$cache/qt-$qt_upstream-wasm-static-$qt_key"

# One build at a time: a run that finds another building waits for it and takes its toolkit.
exec 9>"$qt_prefix.lock"
flock 9
if [[ -d "$qt_prefix" ]]; then
    echo "build_web: reusing the toolkit in $qt_prefix"
else
    start=$SECONDS
    build_qt
    echo "build_web: toolkit built in $((SECONDS - start)) s: $qt_prefix"
fi
flock -u 9

# GoogleTest for the lookup tests, from Debian's source of it, kept beside the toolkit.
gtest_version="$(dpkg-query -W -f='${Version}' googletest)"
gtest_prefix="$cache/googletest-$gtest_version-wasm-$emscripten_version"
exec 9>"$gtest_prefix.lock"
flock 9
[[ -d "$gtest_prefix" ]] || "$root/scripts/build_googletest.sh" "$emscripten_toolchain" \
    "$gtest_prefix" "$jobs" -Dgtest_disable_pthreads=ON
flock -u 9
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
cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DGTest_DIR="$gtest_prefix/lib/cmake/GTest" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DBUILD_TESTING=ON "${configure_args[@]}" >/dev/null
cmake --build "$build" --parallel "$jobs"

# The site, as the build wrote it.
find "$out" -mindepth 1 -maxdepth 1 -exec rm -rf {} +
cp -a "$build/packaging/web/site/." "$out/"
echo "build_web: the site is in $out ($(du -sh --apparent-size "$out" | cut -f1))"
