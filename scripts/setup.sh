#!/usr/bin/env bash
# Prepares a Debian 12 machine for Nomerograf and builds it.
#
# Installs only the Debian packages that are missing (the package lists are fetched only
# when something has to be installed), then configures the build folder once and builds
# incrementally. Extra arguments are passed to CMake's configure step.
#
#   NOMEROGRAF_BUILD_DIR  build folder (default: build/ in the checkout)
#   CI=true               treat compiler warnings in the project's own code as errors
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${NOMEROGRAF_BUILD_DIR:-$root/build}"

packages=(
    # toolchain
    cmake ninja-build g++ clang libclang-rt-14-dev
    # toolkit, its platform plugins (X11 and Wayland), its Russian translations, and the X
    # connection library the window-manager hints go through
    qt6-base-dev qt6-qpa-plugins qt6-wayland qt6-translations-l10n libxcb1-dev
    # fonts with Cyrillic standing in for the classic Windows faces
    fonts-dejavu-core fonts-liberation2
    # unit tests and benchmarks
    libgtest-dev libbenchmark-dev
    # real-display tests and the start-up benchmark: X servers, window managers and a session
    # bus, screenshots, and the desktops' own settings for Qt (qt6ct as Plasma and LXQt set
    # it, the GTK theme as GNOME and Xfce give it) with their interface fonts
    python3 xvfb xauth openbox xfwm4 xfconf metacity dbus xdotool x11-utils x11-apps imagemagick
    qt6ct qt6-gtk-platformtheme fonts-noto-core fonts-cantarell
    weston xwayland
    # the benchmarks' clock: the X server's damage reports and its fake input, through xcb
    libxcb-damage0-dev libxcb-xtest0-dev
    # desktop integration and packaging checks
    dpkg-dev fakeroot file lintian desktop-file-utils appstream binutils-mingw-w64-x86-64
    # static analysis
    clang-format clang-tidy
)

missing=()
for package in "${packages[@]}"; do
    status="$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)"
    # Pending triggers (another install running its post-processing) still mean installed.
    [[ "$status" =~ ^(installed|triggers-pending|triggers-awaited)$ ]] || missing+=("$package")
done

if ((${#missing[@]})); then
    sudo=()
    ((EUID == 0)) || sudo=(sudo)
    echo "setup: installing ${missing[*]}"
    # Wait for another package manager (an automatic upgrade, say) rather than fail at once.
    apt=(apt-get -o DPkg::Lock::Timeout=300)
    "${sudo[@]}" "${apt[@]}" update
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        "${apt[@]}" install -y --no-install-recommends "${missing[@]}"
fi

configure_args=("$@")
[[ "${CI:-}" == true ]] && configure_args+=(-DNOMEROGRAF_WERROR=ON)

if [[ ! -f "$build_dir/CMakeCache.txt" || ${#configure_args[@]} -gt 0 ]]; then
    generator=()
    [[ -f "$build_dir/CMakeCache.txt" ]] || generator=(-G Ninja)
    cmake -S "$root" -B "$build_dir" "${generator[@]}" "${configure_args[@]}"
fi
cmake --build "$build_dir"
