#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

# Prepares a Debian 12 or Debian 13 machine for Nomerograf and builds it.
#
#   scripts/setup.sh [TIER] [--list | --packages | [--preset NAME] CMAKE_ARGUMENT...]
#
# Installs the Debian packages that are missing (the package lists are fetched only when
# something has to be installed) for one tier, by default what building and running the
# program need, and with a TIER also:
#
#   --tests     what the tests and benchmarks need; the tests are built
#   --sanitize  that and the sanitizer and fuzzing toolchain, static analysis and the licence
#               check; the tests are built
#   --package   what building and checking the Debian package needs (scripts/build_package.sh,
#               scripts/check_package.sh, scripts/check_reproducible.sh)
#   --windows   the tests' packages and what building the program for Windows and testing it
#               under Wine need (scripts/build_windows.sh); the tests are built
#   --release   --package and --windows together (scripts/make_release.sh)
#   --web       the tests' packages and what building the program for the browser and testing
#               it in headless Chromium need (scripts/build_web.sh)
#   --ci        every tier's packages
#
# Then configures the build folder once and builds incrementally. --preset NAME configures
# with that preset of CMakePresets.json, in build-NAME unless NOMEROGRAF_BUILD_DIR says
# otherwise (build for the default preset). Further arguments are passed to CMake's configure
# step; --list only prints the tier's packages, one a line, and
# --packages only installs them, building nothing. Each stage of .ci/run runs with only its
# tier's packages on PATH (scripts/only_tier_packages.py), so a tier that lacks what its stage
# runs fails CI.
#
#   NOMEROGRAF_BUILD_DIR  build folder (default: build/ in the checkout)
#   CI=true               treat compiler warnings in the project's own code as errors
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${NOMEROGRAF_BUILD_DIR:-$root/build}"

# What each tier is made of, besides the packages every tier has: the tests' packages, the
# sanitizer's and the package's, and one tier more for each platform that adds parts of its
# own (scripts/platforms.tsv), made of the tests' packages and those parts; the release tier
# has the package's and the parts of every platform the release builds on this machine (the
# others it builds in a fresh root of their Debian release), the CI tier all.
declare -A parts=(
    [run]=""
    [tests]="tests"
    [sanitize]="tests sanitize"
    [package]="package"
    [release]="tests package"
    [ci]="tests sanitize package"
)
# A Linux platform's parts (its tier is the tests') are what its Debian release needs beside the
# tests' packages, and count only on a machine of that release.
this_release="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
release_parts=""
. "$root/scripts/platforms.sh"
while IFS=$'\t' read -r release platform_parts platform_tier; do
    [[ "$platform_parts" == - ]] && continue
    if [[ "$platform_tier" == tests ]]; then
        [[ "$release" == "$this_release" ]] && release_parts+=" $platform_parts"
        continue
    fi
    parts[$platform_parts]="tests $platform_parts"
    [[ "$release" == "$this_release" ]] && parts[release]+=" $platform_parts"
    parts[ci]+=" $platform_parts"
done < <(platform_rows release parts tier)

tier=run
if [[ "${1:-}" == --?* && -n "${parts[${1#--}]:-}" && "$1" != --run ]]; then
    tier="${1#--}"
    shift
fi
has() { [[ " ${parts[$tier]} " == *" $1 "* || (" ${parts[$tier]} " == *" tests "* && " $release_parts " == *" $1 "*) ]]; }

packages=(
    # toolchain; Qt's CMake files look for optional system libraries through pkg-config, so
    # every machine configures alike with it
    cmake ninja-build g++ pkgconf
    # toolkit, its platform plugins (X11 and Wayland), its Russian translations, and the X
    # connection library the window-manager hints go through
    qt6-base-dev qt6-qpa-plugins qt6-wayland qt6-translations-l10n libxcb1-dev
    # fonts with Cyrillic standing in for the classic Windows faces
    fonts-dejavu-core fonts-liberation2
)
if has tests; then
    packages+=(
        # unit tests and benchmarks
        libgtest-dev libbenchmark-dev
        # real-display tests and the start-up benchmark: X servers, window managers and a
        # session bus, screenshots, and the desktops' own settings for Qt (qt6ct as Plasma and
        # LXQt set it, the GTK theme as GNOME and Xfce give it) with their interface fonts
        python3 xvfb xauth openbox xfwm4 xfconf metacity dbus xdotool x11-utils x11-apps
        imagemagick qt6ct qt6-gtk-platformtheme fonts-noto-core fonts-cantarell
        weston xwayland
        # KDE's window manager, which draws a minimise button on every window whatever its
        # hints say, with the decorations it draws by default
        kwin-x11 breeze
        # a Russian keyboard layout to type the query box's letters on
        x11-xkb-utils
        # a clipboard other programs paste from, and the accessibility bus with the Python
        # client screen readers are written with
        xclip at-spi2-core python3-pyatspi
        # the benchmarks' clock: the X server's damage reports and its fake input, through xcb
        libxcb-damage0-dev libxcb-xtest0-dev
        # checks of the desktop integration files, the installed tree and the manual pages
        desktop-file-utils appstream binutils-mingw-w64-x86-64 file groff-base
    )
fi
if has kwin6; then
    # KWin 6 leaves its keyboard shortcuts, the close key among them, to a daemon of its own
    # package; KWin 5 has the session bus start the one its dependencies bring.
    packages+=(kglobalacceld)
fi
if has windows; then
    packages+=(
        # the Windows build: Debian's source of the toolkit, fetched with apt and unpacked by
        # dpkg-source, cross-compiled with MinGW-w64 (the posix thread model, which the
        # toolkit's std::thread needs); the portable zip and the installer
        apt dpkg-dev g++-mingw-w64-x86-64-posix zip nsis
        # reading the zip and the installer back in their check
        unzip
        # testing it: Wine (64-bit) with its own fonts, reading the executable's icon, and reading the answer
        # off a screenshot
        wine wine64 fonts-wine icoutils tesseract-ocr tesseract-ocr-rus
    )
fi
if has web; then
    packages+=(
        # the web build: Debian's source of the toolkit, fetched with apt and unpacked by
        # dpkg-source, cross-compiled with emscripten, whose tools run on node; the site's
        # files compressed beside themselves
        apt dpkg-dev emscripten nodejs brotli
        # the faces the program carries into the browser, cut down to the characters its text
        # can hold by fontTools' subsetter (ui/desktop/subset_face.py)
        python3-fonttools
        # testing it: the lookup tests under node, and the page in headless Chromium driven
        # through its DevTools protocol, its answers read off screenshots
        chromium python3-websocket tesseract-ocr tesseract-ocr-rus
    )
fi
if has sanitize; then
    packages+=(
        # the sanitizer and fuzzing build, and the symbolizer that turns the sanitizers'
        # addresses into source lines (without it every report is a warning about its path)
        clang libclang-rt-14-dev llvm
        # static analysis and the licence check
        clang-format clang-tidy reuse
    )
fi
if has package; then
    packages+=(
        # building, checking and installing the Debian package (dpkg-shlibdeps reads the
        # program's libraries, hardening-check comes with devscripts), and a clean root to
        # install it in
        dpkg-dev file fakeroot lintian devscripts diffoscope-minimal mmdebstrap
        # the software-centre record and the menu entry inside it
        appstream desktop-file-utils
        # starting the installed program on a private X server with a window manager, typing
        # into it and reading its answer off the screen
        python3 xvfb openbox dbus x11-utils xdotool imagemagick
        # compressing a release's source tarball
        xz-utils
    )
fi

# Tiers share packages; each is named once.
mapfile -t packages < <(printf '%s\n' "${packages[@]}" | awk '!seen[$0]++')
if [[ "${1:-}" == --list ]]; then
    printf '%s\n' "${packages[@]}"
    exit 0
fi
packages_only=false
[[ "${1:-}" == --packages ]] && packages_only=true && shift

missing=()
for package in "${packages[@]}"; do
    status="$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)"
    # Pending triggers (another install running its post-processing) still mean installed.
    [[ "$status" =~ ^(installed|triggers-pending|triggers-awaited)$ ]] || missing+=("$package")
done

# Runs apt-get as root, through sudo where needed. Another package manager (PackageKit, an
# automatic upgrade) may hold apt's locks for a while: installing waits for them by itself,
# fetching the package lists is tried again until they are free.
as_root_apt() {
    local sudo=()
    ((EUID == 0)) || sudo=(sudo)
    local attempt
    for ((attempt = 1; ; attempt++)); do
        local log
        log="$(mktemp)"
        if "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
            apt-get -o DPkg::Lock::Timeout=300 "$@" 2>&1 | tee "$log"; then
            rm -f "$log"
            return 0
        fi
        if ((attempt < 60)) && grep -q 'Could not get lock' "$log"; then
            rm -f "$log"
            echo "setup: apt is busy elsewhere; trying again in 5 s"
            sleep 5
            continue
        fi
        rm -f "$log"
        return 1
    done
}

if ((${#missing[@]})); then
    if ((EUID != 0)) && ! command -v sudo >/dev/null; then
        echo "setup: missing packages; as root, run: apt-get install --no-install-recommends ${missing[*]}" >&2
        exit 1
    fi
    echo "setup: installing ${missing[*]}"
    as_root_apt update
    as_root_apt install -y --no-install-recommends "${missing[@]}"
fi

$packages_only && exit 0

preset=()
if [[ "${1:-}" == --preset ]]; then
    preset=(--preset "${2:?setup: --preset needs a preset name}")
    shift 2
    [[ -n "${NOMEROGRAF_BUILD_DIR:-}" || "${preset[1]}" == default ]] ||
        build_dir="$root/build-${preset[1]}"
fi
configure_args=("${preset[@]}" "$@")
[[ "${CI:-}" == true ]] && configure_args+=(-DNOMEROGRAF_WERROR=ON)
# The tests are built only where their packages are installed, and with them the benchmarks,
# whose libraries come with the tests' packages (a distribution building the tests leaves the
# benchmarks off).
cached() { sed -n "s/^$1:BOOL=//p" "$build_dir/CMakeCache.txt" 2>/dev/null || true; }
cached_testing="$(cached BUILD_TESTING)"
if has tests; then
    [[ "$cached_testing" == ON ]] || configure_args+=(-DBUILD_TESTING=ON)
    [[ "$(cached NOMEROGRAF_BENCHMARKS)" == ON ]] || configure_args+=(-DNOMEROGRAF_BENCHMARKS=ON)
elif [[ -z "$cached_testing" ]]; then
    configure_args+=(-DBUILD_TESTING=OFF)
fi

if [[ ! -f "$build_dir/CMakeCache.txt" || ${#configure_args[@]} -gt 0 ]]; then
    generator=()
    [[ -f "$build_dir/CMakeCache.txt" ]] || generator=(-G Ninja)
    cmake -S "$root" -B "$build_dir" "${generator[@]}" "${configure_args[@]}"
fi
cmake --build "$build_dir"
