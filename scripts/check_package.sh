#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

# Checks the Debian package end to end, as a user would meet it: builds it as a distribution
# would (scripts/build_package.sh), checks its control fields, runs lintian on it at its
# pedantic level, installs it with apt-get, checks the installed program's hardening, starts it
# on a private X server with a window manager and waits for its main window, then purges the
# package and checks that none of its files are left. Last, the same package goes into a
# minimal root of this system's Debian release that holds nothing but what it depends on, and
# is used and purged there (tests/packaging/clean_root_install.py); so it does in a root of
# each later Debian release of scripts/platforms.tsv, which a user upgrading the system takes
# it into (the Debian 12 package on Debian 13).
#
# Given a release of this commit (the folder scripts/make_release.sh or scripts/check_release.sh
# wrote), the release's package must be the one built here from the checkout, byte for byte,
# and the clean root, after the purge, builds the package again from the release's source
# tarball, which must give the same bytes too; so all the checks here hold for the release's
# package as well.
#
# The machine is left as it was found, also when a step fails: the package is purged and any
# package that apt-get pulled in for it is purged as well.
#
#   scripts/check_package.sh [RELEASE_DIR]
#
# Needs root (or sudo) for apt-get, network access for the clean root, and the tools that
# scripts/setup.sh --package installs.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
package=nomerograf
release="${1:+$(cd "$1" && pwd)}"

sudo=()
((EUID == 0)) || sudo=(sudo)
apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -q)

# shellcheck source=scripts/report.sh
source "$root/scripts/report.sh"

# Empty or "not-installed" once a package is gone.
package_status() { dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null || true; }
package_gone() { [[ "$(package_status "$1")" =~ ^(not-installed)?$ ]]; }
installed_packages() {
    dpkg-query -W -f='${db:Status-Status} ${Package}:${Architecture}\n' |
        sed -n 's/^installed //p' | sort
}

package_gone "$package" ||
    fail "$package is already on this machine; remove it before checking the package"

work="$(mktemp -d)"
# apt-get reads the package file as its unprivileged _apt user.
chmod 755 "$work"
installed_by_us=false
installed_packages >"$work/packages-before"

restore_packages() {
    if [[ "$installed_by_us" == true ]] && ! package_gone "$package"; then
        "${apt[@]}" purge "$package" >/dev/null 2>&1 || true
    fi
    installed_by_us=false
    local added
    added="$(installed_packages | comm -13 "$work/packages-before" -)"
    if [[ -n "$added" ]]; then
        say "purging what was pulled in for the package: ${added//$'\n'/ }"
        # shellcheck disable=SC2086 # one package a word
        "${apt[@]}" purge $added >/dev/null 2>&1 || true
    fi
}

cleanup() {
    local status=$?
    restore_packages
    rm -rf "$work"
    ((status == 0)) || echo "check_package: failed" >&2
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Build --------------------------------------------------------------------------------------
deb="$("$root/scripts/build_package.sh" "$work/package" 2>"$work/build.log")" ||
    { cat "$work/build.log"; fail "scripts/build_package.sh"; }
build_dir="$work/package/build"
say "built $(basename "$deb")"
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build_dir/CMakeCache.txt"; }

field() { dpkg-deb -f "$deb" "$1"; }
version="$("$root/scripts/build_package.sh" --version)"
[[ "$(field Version)" == "$version" ]] || fail "Version is '$(field Version)', not $version"
if [[ -n "$release" ]]; then
    say "cmp $deb $release/$(basename "$deb")"
    cmp "$deb" "$release/$(basename "$deb")" || {
        diffoscope --text - "$release/$(basename "$deb")" "$deb" | head -n 200 || true
        fail "the release's package, built from its source tarball, is not the checkout's"
    }
    say "the release's package is the one built from the checkout, byte for byte"
fi
[[ "$(field Maintainer)" == *"<$(cache_value NOMEROGRAF_AUTHOR_EMAIL)>" ]] ||
    fail "Maintainer '$(field Maintainer)' is not the author's address from the build settings"
[[ "$(field Homepage)" == "$(cache_value NOMEROGRAF_HOMEPAGE)" ]] ||
    fail "Homepage '$(field Homepage)' is not the home page from the build settings"
# Read off the executable by dpkg-shlibdeps, these name the libraries it really links (Qt's
# under their names since Debian 13's 64-bit time_t transition, a "t64" after them, there).
for library in libc6 libqt6core6 libqt6widgets6; do
    [[ ", $(field Depends)," == *", $library "* || ", $(field Depends)," == *", ${library}t64 "* ]] ||
        fail "Depends '$(field Depends)' lacks $library"
done
# The Qt it asks for is this release's: a program built with Qt's headers refers to Qt's
# version tag of that minor version, so the package would not start with an older Qt, and
# Debian 13's build asks for Qt 6.8 where Debian 12's asks for 6.4.
system_qt="$(dpkg-query -W -f='${Version}' qt6-base-dev | sed -E 's/^([0-9]+:)?([0-9]+\.[0-9]+).*/\2/')"
wanted_qt="$(field Depends | sed -nE 's/.*libqt6core6(t64)? \(>= ([0-9]+\.[0-9]+)[^)]*\).*/\2/p')"
[[ "$wanted_qt" == "$system_qt" ]] ||
    fail "Depends '$(field Depends)' asks for Qt ${wanted_qt:-of no version}, not this system's $system_qt"
say "Depends asks for this system's Qt, $system_qt"

# What the program needs only on some desktops or to look its best: Qt's Wayland platform
# plugin, for a Wayland desktop without XWayland; its texts in the toolkit's own Russian; and
# the faces standing in for the layouts' Windows fonts.
for recommended in qt6-wayland qt6-translations-l10n fonts-liberation2 fonts-dejavu-core; do
    [[ ", $(field Recommends)," == *", $recommended,"* ]] ||
        fail "Recommends '$(field Recommends)' lacks $recommended"
done

# lintian leaves scratch files in TMPDIR; ours goes away with the work folder. Every tag it
# gives is shown; warnings and errors fail, and so does any hardening tag, whatever its level.
TMPDIR="$work" lintian --pedantic --display-info --fail-on error,warning "$deb" \
    >"$work/lintian.log" 2>/dev/null || { cat "$work/lintian.log"; fail "lintian"; }
cat "$work/lintian.log"
! grep -q 'hardening' "$work/lintian.log" || fail "lintian finds the hardening incomplete"
say "lintian (pedantic) found no errors, warnings or hardening tags"

# Install ------------------------------------------------------------------------------------
# Which of the package's paths are already there, so that the check after the purge tells the
# package's own files and folders from ones it shares with the system.
declare -A existed_before=()
while read -r path; do
    path="/${path#./}"
    path="${path%/}"
    path="${path:-/}"
    if [[ -e "$path" ]]; then
        existed_before["$path"]=1
    fi
done < <(dpkg-deb --fsys-tarfile "$deb" | tar -t)

installed_by_us=true
"${apt[@]}" install --no-install-recommends "$deb" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "apt-get install $deb"; }
dpkg -L "$package" >"$work/files"
say "installed $(grep -c . "$work/files") paths"

program=/usr/bin/nomerograf
{ grep -qx "$program" "$work/files" && [[ -x "$program" ]]; } || fail "$program is not installed"
desktop_entry="$(grep '^/usr/share/applications/.*\.desktop$' "$work/files")" ||
    fail "no menu entry installed"
# What the desktop's menu runs must be the installed program, found on the PATH a Debian
# session has (this script's own may be narrower, as in CI).
menu_command="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop_entry")"
session_path=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games
[[ "$(PATH="$session_path" command -v "$menu_command")" == "$program" ]] ||
    fail "the menu entry runs '$menu_command', which is not $program"
# Artwork is compiled in: the program must not refer to the artwork of the source tree.
! grep -qF "$root/assets" "$program" || fail "$program refers to $root/assets"
# No search path of its own for libraries (Debian Policy 10.2).
! readelf -d "$program" | grep -qE 'RUNPATH|RPATH' || fail "$program has a library search path"
# Debian 12's own start files (crt1.o) carry no control-flow marking, so no program built on it
# can show control-flow protection as hardening-check reads it; and fortification can protect
# only calls whose buffer sizes the compiler knows, which the program's few memcpy calls do not
# have. The compiler was given both (-fcf-protection, -D_FORTIFY_SOURCE=2), as checked here;
# every other feature is required. Debian 13's hardening-check also asks for branch protection,
# arm64's pointer authentication and branch targets, which GCC has for no other architecture;
# control-flow protection is amd64's counterpart, above.
ignored=(--nocfprotection --nofortify)
if [[ "$(dpkg --print-architecture)" != arm64 &&
    "$(hardening-check --help 2>&1 || true)" == *--nobranchprotection* ]]; then
    ignored+=(--nobranchprotection)
fi
if ! hardening-check "${ignored[@]}" "$program" | sed 's/^/check_package: /'; then
    fail "hardening-check $program"
fi
for flag in -D_FORTIFY_SOURCE=2 -fcf-protection -fstack-clash-protection; do
    [[ " $(cache_value CMAKE_CXX_FLAGS) " == *" $flag "* ]] || fail "built without $flag"
done

# Start --------------------------------------------------------------------------------------
if ! PYTHONPATH="$root/tests" PYTHONDONTWRITEBYTECODE=1 \
    python3 "$root/tests/packaging/installed_program_starts.py" "$program" |
    sed 's/^/check_package: /'; then
    fail "the installed program did not show its main window"
fi

# Purge --------------------------------------------------------------------------------------
"${apt[@]}" purge "$package" >"$work/purge.log" 2>&1 || { cat "$work/purge.log"; fail "apt-get purge"; }
installed_by_us=false
package_gone "$package" ||
    fail "$package is '$(package_status "$package")' after the purge"
left=0
while read -r path; do
    [[ "$path" == /. ]] && path=/
    if [[ -n "${existed_before[$path]:-}" ]]; then
        [[ -e "$path" ]] || { echo "removed although it was there before: $path"; left=1; }
    elif [[ -e "$path" || -L "$path" ]]; then
        echo "left behind: $path"
        left=1
    fi
done <"$work/files"
((left == 0)) || fail "the purge left the machine changed"
restore_packages
diff <(installed_packages) "$work/packages-before" >/dev/null ||
    fail "the set of installed packages changed"
say "purged; none of the package's files are left"

# A clean root --------------------------------------------------------------------------------
tarball=()
[[ -z "$release" ]] || tarball=("$release/nomerograf-$(cmake -P "$root/cmake/identity.cmake" DISPLAY_VERSION).tar.xz")
if ! PYTHONPATH="$root/tests" PYTHONDONTWRITEBYTECODE=1 \
    python3 "$root/tests/packaging/clean_root_install.py" "$deb" "${tarball[@]}" |
    sed 's/^/check_package: /'; then
    fail "the package in a clean root"
fi
# The Debian releases of the platforms' table after this system's own, oldest first.
codename="$(sed -n 's/^VERSION_CODENAME=//p' /etc/os-release)"
. "$root/scripts/platforms.sh"
mapfile -t later < <(platform_rows tier=tests release | sed "0,/^$codename\$/d")
for later_release in "${later[@]}"; do
    if ! PYTHONPATH="$root/tests" PYTHONDONTWRITEBYTECODE=1 \
        python3 "$root/tests/packaging/clean_root_install.py" --release "$later_release" "$deb" |
        sed 's/^/check_package: /'; then
        fail "the package in a clean $later_release root"
    fi
done
say "passed"
