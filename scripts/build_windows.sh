#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

# Builds Nomerograf for 64-bit Windows on Debian 12 and leaves in OUT_DIR the self-contained
# nomerograf.exe, a portable zip and the installer nomerograf-1.00-win64.exe.
#
#   scripts/build_windows.sh OUT_DIR [CMAKE_ARGUMENT...]
#   scripts/build_windows.sh --toolkit
#
# Installs what it needs through scripts/setup.sh --windows. Debian ships no toolkit for
# Windows, so the first run fetches Debian's own source of it with apt (through a private list
# of source archives; the system's apt sources stay as they are) and cross-builds a minimal
# static copy, about 17 minutes on two cores; it is kept in the cache folder below, named after
# the toolkit's version and a hash of how it was built, and later runs reuse it. Then the program
# and its tests are built for Windows in OUT_DIR/build (further arguments go to its CMake
# configure step); `ctest --test-dir OUT_DIR/build` runs the tests under Wine. With --toolkit,
# only the toolkit and GoogleTest are made ready in the cache (CI builds them ahead, while its
# first stages leave cores idle).
#
# The toolkit is linked in statically; its licence, the LGPL, lets whoever has the program
# relink it against a changed toolkit. Either setting below does that (README.md, Windows):
#
#   NOMEROGRAF_QT_SOURCE  a qt6-base source folder (Debian's, unpacked with apt-get source, and
#                         changed at will) to build the toolkit from, instead of fetching it
#   NOMEROGRAF_QT_PREFIX  an installed toolkit for Windows to link against, as it is, instead of
#                         building one
#   NOMEROGRAF_CACHE_DIR  where built toolkits are kept (default: ~/.cache/nomerograf)
#   NOMEROGRAF_JOBS       parallel build jobs (default: the number of cores)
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
cache="${NOMEROGRAF_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/nomerograf}"
jobs="${NOMEROGRAF_JOBS:-$(nproc)}"
toolchain="$root/packaging/windows/mingw-w64-x86_64.cmake"

"$root/scripts/setup.sh" --windows --packages

# The toolkit's source is the one of the host's toolkit, whose tools (moc, rcc, uic) the cross
# build runs and which must match it.
qt_version="$(dpkg-query -W -f='${Version}' qt6-base-dev)"
qt_upstream="${qt_version%%+*}"

# Only what the program and its tests use: the widgets with the Windows platform and style, the
# offscreen platform for the in-process tests, Qt Test, and the picture formats of the artwork.
# Every third-party library is the toolkit's bundled copy, built in, so the executable needs
# nothing beside it. OpenGL is switched off at its input too, or the configure step still tests
# for it; Debian's source drops the tablet library's header, so tablet events go; DirectWrite
# stays, whose font database Qt 6.4 builds only with Direct2D, but Direct2D's own platform
# plugin (Direct2D 1.1) goes, and so does the graphics view: together a tenth of the build.
qt_configure=(
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_BUILD_TYPE=Release
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DINPUT_opengl=no
)
for feature in network sql dbus opengl opengl_dynamic printsupport concurrent xml icu vulkan \
    zstd glib jpeg androiddeployqt tabletevent direct2d1_1 graphicsview system_zlib system_png \
    system_harfbuzz system_freetype system_pcre2 system_doubleconversion; do
    qt_configure+=("-DFEATURE_$feature=OFF")
done
for feature in gui widgets png gif ico freetype harfbuzz testlib; do
    qt_configure+=("-DFEATURE_$feature=ON")
done

build_qt() {
    local work
    mkdir -p "$cache"
    # Beside the cache entry, so that the finished toolkit is moved into place in one rename
    # and an interrupted build never leaves a half-installed one where a later run looks.
    work="$(mktemp -d "$cache/.qt-build-XXXXXX")"
    # shellcheck disable=SC2064 # the folder is known now
    trap "rm -rf '$work'" EXIT

    if [[ -n "$qt_source" ]]; then
        echo "build_windows: building the toolkit from $qt_source"
        cp -a "$qt_source" "$work/source"
    else
        fetch_qt_source "$work"
    fi
    # What the toolkit was built from, for the program's notes (its README.txt): the source
    # package's version, and whether it is Debian's as fetched or a folder of the builder's.
    local version=unknown origin=debian
    [[ -z "$qt_source" ]] || origin=own
    if [[ -f "$work/source/debian/changelog" ]]; then
        version="$(dpkg-parsechangelog -l "$work/source/debian/changelog" -S Version)"
    fi

    echo "build_windows: building the toolkit for Windows ($jobs jobs)"
    # The install prefix is compiled into the toolkit's core library, and so into the program,
    # as are the source's file names: both are fixed names here, so that the program does not
    # depend on where the cache or the build folder lies. The toolkit is installed under the
    # fixed prefix in a staging folder and moved into the cache (its CMake files find their
    # place by themselves); at run time the program's own qt.conf stands in for the prefix.
    local install_prefix="/qt-$qt_upstream"
    local paths="-ffile-prefix-map=$work/source=qtbase -ffile-prefix-map=$work/build=qtbase-build"
    cmake -S "$work/source" -B "$work/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_INSTALL_PREFIX="$install_prefix" \
        -DCMAKE_C_FLAGS="$paths" -DCMAKE_CXX_FLAGS="$paths" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        "${qt_configure[@]}" >"$work/configure.log" 2>&1 ||
        { tail -n 60 "$work/configure.log" >&2 && return 1; }
    cmake --build "$work/build" --parallel "$jobs"
    DESTDIR="$work/installed" cmake --install "$work/build" >/dev/null
    printf 'version %s\norigin %s\n' "$version" "$origin" \
        >"$work/installed$install_prefix/$qt_source_note"
    # The toolkit's licences and those of the libraries bundled in it go out with every copy
    # of the program, which embeds them: the LGPL and GPL texts, each bundled library's, and
    # those of the data and code in the modules themselves (the Unicode tables in Qt Core,
    # for one), which their attribution files name.
    local licences="$work/installed$install_prefix/licenses"
    mkdir -p "$licences/3rdparty"
    cp "$work/source/LICENSES/"{LGPL-3.0-only,GPL-3.0-only}.txt "$licences"
    local file
    (cd "$work/source/src/3rdparty" && find . -maxdepth 3 -type f \
        \( -iname 'LICEN[CS]E*' -o -iname 'COPYING*' -o -name 'FTL.TXT' \)) |
        while read -r file; do
            mkdir -p "$licences/3rdparty/$(dirname "$file")"
            cp "$work/source/src/3rdparty/$file" "$licences/3rdparty/$file"
        done
    (cd "$work/source/src" && find corelib gui widgets plugins/platforms/windows \
        -name qt_attribution.json -not -path '*/opengl/*' -not -path '*/vulkan/*' |
        while read -r file; do
            sed -n 's|.*"LicenseFile": *"\([^"/]*\)".*|'"$(dirname "$file")"'/\1|p' "$file"
        done | sort -u) |
        while read -r file; do
            mkdir -p "$licences/modules/$(dirname "$file")"
            cp "$work/source/src/$file" "$licences/modules/$file"
        done
    mv -T "$work/installed$install_prefix" "$qt_prefix"
    rm -rf "$work"
    trap - EXIT
}

# Debian's qt6-base source of the host's version into WORK/source.
fetch_qt_source() {
    echo "build_windows: fetching Debian's qt6-base $qt_version source"
    "$root/scripts/fetch_qt_source.sh" "$1" "$qt_version"
}

# The hash covers whatever changes the built toolkit: how it is built (the functions above),
# the source (Debian's version, or every file of a source folder given), the configure
# options, the toolchain file and the compiler.
toolkit_key() {
    declare -f build_qt fetch_qt_source
    cat "$root/scripts/fetch_qt_source.sh"
    if [[ -n "$qt_source" ]]; then
        (cd "$qt_source" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum)
    else
        echo "$qt_version"
    fi
    printf '%s\n' "${qt_configure[@]}"
    cat "$toolchain"
    x86_64-w64-mingw32-g++-posix --version | head -n 1
}

# Toolkits and GoogleTest are built under this lock, one build at a time: a second build that
# needs the same toolkit waits for the first and takes what it made.
mkdir -p "$cache"
exec 8>"$cache/.lock"
flock 8

qt_source="${NOMEROGRAF_QT_SOURCE:+$(realpath "$NOMEROGRAF_QT_SOURCE")}"
# Written into the toolkit's prefix by build_qt, read by the program's build.
qt_source_note=nomerograf-toolkit-source.txt
if [[ -n "${NOMEROGRAF_QT_PREFIX:-}" ]]; then
    qt_prefix="$(realpath "$NOMEROGRAF_QT_PREFIX")"
    [[ -f "$qt_prefix/lib/cmake/Qt6/Qt6Config.cmake" ]] ||
        { echo "build_windows: $qt_prefix holds no installed Qt 6" >&2 && exit 1; }
    echo "build_windows: linking against the toolkit in $qt_prefix"
else
    qt_prefix="$cache/qt-$qt_upstream-mingw-static-$(toolkit_key | sha256sum | cut -c1-12)"
    if [[ -d "$qt_prefix" ]]; then
        echo "build_windows: reusing the toolkit in $qt_prefix"
    else
        start=$SECONDS
        build_qt
        echo "build_windows: toolkit built in $((SECONDS - start)) s: $qt_prefix"
    fi
fi

# GoogleTest for the lookup tests, from Debian's source of it, kept beside the toolkit.
gtest_version="$(dpkg-query -W -f='${Version}' googletest)"
gtest_prefix="$cache/googletest-$gtest_version-mingw-$(sha256sum <"$toolchain" | cut -c1-12)"
[[ -d "$gtest_prefix" ]] ||
    "$root/scripts/build_googletest.sh" "$toolchain" "$gtest_prefix" "$jobs"
flock -u 8
exec 8>&-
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
# at all without it), so that it is the same from any clone.
cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$qt_prefix;$gtest_prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$root=. -ffile-prefix-map=$build=build" \
    -DCMAKE_EXE_LINKER_FLAGS="-static -Wl,--no-insert-timestamp" -DBUILD_TESTING=ON \
    -DNOMEROGRAF_QT_SOURCE_NOTE="$qt_prefix/$qt_source_note" \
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
