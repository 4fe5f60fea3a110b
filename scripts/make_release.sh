#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

# Makes a release from a clean checkout at its tag (v<version>, the version the package
# carries): the source tarball (scripts/make_source_tarball.sh), then, each built from that
# tarball unpacked in a folder of its own with no .git, a Debian package for each Debian
# release of scripts/platforms.tsv (scripts/build_package.sh: this system's here, each other's
# in a fresh root of its release, scripts/debian_root.sh), the Windows installer and zip
# (scripts/build_windows.sh) and the web site's archive (scripts/build_web.sh), and last
# SHA256SUMS over all of them. What a distribution or a user builds from the tarball is then
# what the release holds.
#
#   scripts/make_release.sh [--without-windows] [--without-web] OUT_DIR
#
# OUT_DIR must be new or empty; it gets only the release's files, which are listed with their
# sizes at the end. --without-windows and --without-web leave that build out (for a check of
# the rest where there is no such build). Needs what scripts/setup.sh --release installs, and
# --web for the site (--package alone with both left out), and root for the roots.
#
#   NOMEROGRAF_ROOTS  where the other releases' roots are made, or found made (CI's run keeps
#                     one a release there for all its stages); by default a folder that goes
#                     when the release is made
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
windows=true web=true
while [[ "${1:-}" == --without-* ]]; do
    case "$1" in
    --without-windows) windows=false ;;
    --without-web) web=false ;;
    *) break ;;
    esac
    shift
done
out_arg="${1:?usage: make_release.sh [--without-windows] [--without-web] OUT_DIR}"

# shellcheck source=scripts/report.sh
source "$root/scripts/report.sh"

version="$(cmake -P "$root/cmake/identity.cmake" DISPLAY_VERSION)"
tag="v$version"
# The scripts that run here are the checkout's, so the checkout must be the tag's.
[[ -e "$root/.git" ]] || fail "$root is not a git checkout"
tagged="$(git -C "$root" rev-parse -q --verify "refs/tags/$tag^{commit}")" ||
    fail "there is no tag $tag for version $version"
[[ "$(git -C "$root" rev-parse HEAD)" == "$tagged" ]] || fail "the checkout is not at $tag"
[[ -z "$(git -C "$root" status --porcelain --untracked-files=no)" ]] ||
    fail "the checkout has changes that $tag does not"

mkdir -p "$out_arg"
out="$(cd "$out_arg" && pwd)"
[[ -z "$(ls -A "$out")" ]] || fail "$out is not empty"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

tarball="$("$root/scripts/make_source_tarball.sh" "$out")"
say "source: $(basename "$tarball")"
tar -xJf "$tarball" -C "$work"
source="$work/nomerograf-$version"
[[ -f "$source/release-stamp" && ! -e "$source/.git" ]] ||
    fail "the tarball does not unpack to a stamped nomerograf-$version/ without .git"

roots="${NOMEROGRAF_ROOTS:-$work/roots}"
own="$(sed -n 's/^VERSION_CODENAME=//p' /etc/os-release)"
. "$source/scripts/platforms.sh"
release_of() { platform_rows platform="$1" release; }

# Runs COMMAND (sh, in the tarball's unpacked source, with $tarball and $out set) where the
# Debian release CODENAME builds: here, or in a fresh root of that release with set-up's
# packages of TIER, what it leaves in $out then copied out to OUT. Set-up's output is shown
# only when the build fails.
build_on() {
    local codename="$1" tier="$2" into="$3" command="$4"
    mkdir -p "$into"
    if [[ "$codename" == "$own" ]]; then
        # shellcheck disable=SC2016 # expanded by sh
        (cd "$source" && tarball="$tarball" out="$into" sh -c "$command" >&2)
        return
    fi
    local dir="$roots/$codename/var/tmp/release"
    "$source/scripts/debian_root.sh" make "$codename" "$roots/$codename"
    rm -rf "$dir" && mkdir -p "$dir/out"
    tar -xJf "$tarball" -C "$dir" && cp "$tarball" "$dir/"
    # shellcheck disable=SC2016 # expanded in the root
    "$source/scripts/debian_root.sh" run "$roots/$codename" sh -c \
        'cd "/var/tmp/release/$1" && scripts/setup.sh "--$2" --packages >/var/tmp/release/setup.log 2>&1 &&
            tarball="/var/tmp/release/$3" out=/var/tmp/release/out sh -c "$4"' \
        sh "$(basename "$source")" "$tier" "$(basename "$tarball")" "$command" >&2 || {
        cat "$dir/setup.log" >&2 || true
        fail "the $tier build did not succeed in the $codename root"
    }
    cp -a "$dir/out/." "$into/"
    rm -rf "$dir"
}

# The one file of a kind a build left in its folder, into the release.
take() {
    local what="$1" files=("$2"/$3)
    [[ ${#files[@]} -eq 1 && -s "${files[0]}" ]] || fail "the $what build left no single $3"
    cp "${files[0]}" "$out/"
    say "$what: $(basename "${files[0]}")"
}

# A Debian package for each Debian release, built as the tarball says, not as this shell's
# environment might.
while read -r codename; do
    # shellcheck disable=SC2016 # expanded by sh
    build_on "$codename" package "$work/package-$codename" \
        'env -u SOURCE_DATE_EPOCH scripts/build_package.sh "$out" >/dev/null'
    take "Debian package for $codename" "$work/package-$codename" 'nomerograf_*.deb'
done < <(platform_rows tier=tests release)

if [[ "$windows" == true ]]; then
    [[ -x "$source/scripts/build_windows.sh" ]] ||
        fail "the tarball has no scripts/build_windows.sh (--without-windows leaves Windows out)"
    # Without the tests, which the installer and the zip do not hold; the program's notes name
    # the tarball beside them, by its SHA-256, as the source of the program. The bare program
    # is inside the zip; the release carries the two files users download, named by the build.
    # shellcheck disable=SC2016 # expanded by sh
    build_on "$(release_of windows)" windows "$work/windows" \
        'scripts/build_windows.sh "$out/build" -DBUILD_TESTING=OFF \
            -DNOMEROGRAF_SOURCE_TARBALL="$tarball" && mv "$out"/build/nomerograf-*-win64.* "$out/" &&
            rm -rf "$out/build"'
    take Windows "$work/windows" 'nomerograf-*-win64.exe'
    take Windows "$work/windows" 'nomerograf-*-win64.zip'
else
    say "Windows left out (--without-windows)"
fi

if [[ "$web" == true ]]; then
    [[ -x "$source/scripts/build_web.sh" ]] ||
        fail "the tarball has no scripts/build_web.sh (--without-web leaves the site out)"
    # shellcheck disable=SC2016 # expanded by sh
    build_on "$(release_of web)" web "$work/web" \
        'NOMEROGRAF_WEB_BUILD_DIR="$out/build" scripts/build_web.sh "$out/site" -DBUILD_TESTING=OFF &&
            mv "$out"/build/nomerograf-*-web.tar.gz "$out/" && rm -rf "$out/build" "$out/site"'
    take web "$work/web" 'nomerograf-*-web.tar.gz'
else
    say "the web site left out (--without-web)"
fi

(cd "$out" && LC_ALL=C find . -maxdepth 1 -type f -printf '%P\n' | LC_ALL=C sort |
    xargs sha256sum -- >"$work/SHA256SUMS")
mv "$work/SHA256SUMS" "$out/"
(cd "$out" && stat -c 'make_release: %s bytes %n' -- *) >&2
echo "$out"
