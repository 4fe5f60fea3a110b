#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

# Builds the Debian package from this checkout, or from a release's unpacked source tarball, as
# a distribution builds one: the program alone, in a build folder of its own, with Debian's
# compiler and linker flags (all hardening on); and reproducibly: time stamps from the last
# commit, file modes, locale and time zone fixed, and the source's and build folder's paths
# kept out of the binary, so that two builds of one commit, from checkouts or from its tarball,
# give the same bytes wherever and by whomever they are made.
#
#   scripts/build_package.sh OUT_DIR
#   scripts/build_package.sh --version [DEBIAN_RELEASE]
#
# Leaves the package as OUT_DIR/nomerograf_VERSION_ARCH.deb and prints its path; --version
# prints only the VERSION a package built on this system (or on the Debian release numbered,
# 12 or 13) has. Needs dpkg-dev and file (scripts/setup.sh --package installs them).
#
# One version of the program is built for each Debian release it supports, each package
# depending on that release's Qt, so the package's version names the release as Debian's own
# updates to a stable release do, <version>+deb12u1 and <version>+deb13u1: apt and a user tell the two
# apart; a release upgrade from Debian 12 to 13 replaces the one with the other (deb12 sorts
# first); the next version of the program sorts above both; and the counter after "u" leaves
# room for a second build of one version for one release (with a packaging fix) without a new
# version of the program.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
debian_update=1
os_release() { sed -n "s/^$1=//p" /etc/os-release | tr -d '"'; }
package_version() {
    echo "$(cmake -P "$root/cmake/identity.cmake" DISPLAY_VERSION)+deb${1:-$(os_release VERSION_ID)}u$debian_update"
}
if [[ "${1:-}" == --version ]]; then
    package_version "${2:-}"
    exit 0
fi
mkdir -p "${1:?usage: build_package.sh OUT_DIR}"
out="$(cd "$1" && pwd)"
build="$out/build"

umask 022
export LC_ALL=C.UTF-8 TZ=UTC
# The time stamps come from the last commit (scripts/source_date_epoch.sh), so that a checkout
# and a release's source tarball give the same package.
SOURCE_DATE_EPOCH="$("$root/scripts/source_date_epoch.sh")"
export SOURCE_DATE_EPOCH

# The source's and build folder's paths are mapped below; dpkg's own mapping is of the folder
# the build is started from, which would put that folder into the bytes (a build started from /
# turns every /usr/include of the debugging information into .usr/include).
eval "$(DEB_BUILD_MAINT_OPTIONS="hardening=+all reproducible=-fixfilepath,-fixdebugpath" \
    dpkg-buildflags --export=sh)"
# Debian 12's dpkg does not yet know the two newest hardening features, which its successor
# turns on with hardening=+all and GCC 12 has: stack clash protection and control-flow
# protection.
CXXFLAGS+=" -fstack-clash-protection -fcf-protection"
# CMake reads no CPPFLAGS of its own; the preprocessor's flags (_FORTIFY_SOURCE) go with the
# compiler's. The optimisation level is Debian's, so the build type adds only NDEBUG.
paths="-ffile-prefix-map=$root=. -ffile-prefix-map=$build=build"
rm -rf "$build" "$out/cpack"
# Each step's output goes to its log, shown only when the step fails.
step() {
    local log="$out/$1.log"
    shift
    "$@" >"$log" 2>&1 || {
        cat "$log" >&2
        exit 1
    }
}
step configure cmake -S "$root" -B "$build" -G Ninja -DBUILD_TESTING=OFF -DNOMEROGRAF_DEBIAN_DOCS=ON \
    -DNOMEROGRAF_PACKAGE_VERSION="$(package_version)" \
    -DNOMEROGRAF_PACKAGE_DISTRIBUTION="$(os_release VERSION_CODENAME)" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG \
    -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS $paths" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS"
step build cmake --build "$build"
step cpack cmake -E chdir "$build" cpack -G DEB -B "$out/cpack"

debs=("$out"/cpack/nomerograf_*.deb)
[[ ${#debs[@]} -eq 1 && -f "${debs[0]}" ]] || {
    echo "build_package: cpack made no single nomerograf_*.deb" >&2
    exit 1
}
# CPack's Installed-Size adds up the sizes the file system gives the package's folders too,
# 4 KiB each on ext4 and a few bytes on tmpfs (Debian 13's /tmp), so the package differed by
# where it was built. It is counted again by dpkg-gencontrol's rule, each file's size in KiB
# rounded up and 1 for each folder, and the package made again from its own tree by dpkg-deb,
# as root's files and with the time stamps clamped to SOURCE_DATE_EPOCH.
tree="$out/cpack/tree"
rm -rf "$tree"
dpkg-deb --raw-extract "${debs[0]}" "$tree"
size="$(find "$tree" -mindepth 1 -path "$tree/DEBIAN" -prune -o \( -type f -o -type l \) -printf '%s\n' -o \
    -printf '0 folder\n' | awk '{ total += $2 == "folder" ? 1 : int(($1 + 1023) / 1024) } END { print total }')"
sed -i "s/^Installed-Size: .*/Installed-Size: $size/" "$tree/DEBIAN/control"
deb="$out/$(basename "${debs[0]}")"
step repack dpkg-deb --root-owner-group -Zxz --build "$tree" "$deb"
echo "$deb"
