#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

# Checks the release command on this checkout's last commit without touching the checkout: a
# clone gets a scratch tag v<version> on that commit, and scripts/make_release.sh runs there.
# Then: the source tarball holds exactly the tag's files and the stamp, owned by root, dated at
# the commit's time, with plain modes; made a second time, from another clone at another path
# under another umask, time zone and locale and a git configuration that asks for other modes
# and line ends, it has the same bytes; SHA256SUMS covers every file of the release and
# matches; there is a Debian package for each Debian release of scripts/platforms.tsv, this
# system's among them; the software-centre record inside each passes appstreamcli; and the Windows
# installer and zip and the web site's archive are there. The Windows build or the site is left
# out while the checkout has no scripts/build_windows.sh or scripts/build_web.sh.
#
#   scripts/check_release.sh OUT_DIR
#
# Leaves the release in OUT_DIR (new or empty), for the package checks to reuse:
# scripts/check_package.sh OUT_DIR builds its tarball again in a clean root and compares the
# packages, and scripts/check_reproducible.sh OUT_DIR/nomerograf_<version>_amd64.deb compares
# the release's package with a build from a clone (each in its own release's root, in CI).
# Needs what scripts/setup.sh --release installs, and root.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mkdir -p "${1:?usage: check_release.sh OUT_DIR}"
out="$(cd "$1" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# shellcheck source=scripts/report.sh
source "$root/scripts/report.sh"

version="$(cmake -P "$root/cmake/identity.cmake" DISPLAY_VERSION)"
tag="v$version"
name="nomerograf-$version"
commit="$(git -C "$root" rev-parse HEAD)"
commit_time="$(git -C "$root" log -1 --format=%ct HEAD)"

# A clone at PATH whose tag is this commit, whatever tags the checkout has.
tagged_clone() {
    git clone -q "$root" "$1"
    git -C "$1" tag -f "$tag" "$commit" >/dev/null
}

# The release ---------------------------------------------------------------------------------
tagged_clone "$work/clone"
windows=(--without-windows)
if [[ -x "$root/scripts/build_windows.sh" ]]; then
    windows=()
else
    say "no scripts/build_windows.sh in this checkout: the release is checked without Windows"
fi
web=(--without-web)
if [[ -x "$root/scripts/build_web.sh" ]]; then
    web=()
else
    say "no scripts/build_web.sh in this checkout: the release is checked without the site"
fi
(umask 022 && TZ=UTC LC_ALL=C.UTF-8 "$work/clone/scripts/make_release.sh" "${windows[@]}" \
    "${web[@]}" "$out") \
    >/dev/null 2>"$work/release.log" || { cat "$work/release.log" >&2; fail "make_release.sh"; }
sed 's/^/check_release: /' "$work/release.log"
tarball="$out/$name.tar.xz"
deb="$out/nomerograf_$("$root/scripts/build_package.sh" --version)_amd64.deb"

# The tarball ---------------------------------------------------------------------------------
# One package a Debian release, told apart by their versions.
mapfile -t debs < <(cd "$out" && LC_ALL=C ls -- nomerograf_"$version"+deb*_amd64.deb 2>/dev/null)
. "$root/scripts/platforms.sh"
releases="$(platform_rows tier=tests release | grep -c .)"
((${#debs[@]} == releases)) ||
    fail "the release has ${#debs[@]} Debian packages (${debs[*]}), not one for each of $releases releases"
[[ -s "$deb" ]] || fail "the release has no package for this system, $(basename "$deb")"
say "Debian packages: ${debs[*]}"
expected=("$name.tar.xz" "${debs[@]}")
((${#windows[@]})) || expected+=("$name-win64.exe" "$name-win64.zip")
((${#web[@]})) || expected+=("$name-web.tar.gz")
for file in "${expected[@]}" SHA256SUMS; do
    [[ -s "$out/$file" ]] || fail "the release has no $file"
done

diff <({ git -C "$root" ls-tree -r --name-only "$commit" && echo release-stamp; } |
    sed "s|^|$name/|" | LC_ALL=C sort) <(tar -tJf "$tarball" | grep -v '/$' | LC_ALL=C sort) ||
    fail "the tarball's files are not the commit's files and the stamp"
stamp="$(tar -xOJf "$tarball" "$name/release-stamp")"
if ! grep -qx "commit $commit" <<<"$stamp" || ! grep -qx "time $commit_time" <<<"$stamp"; then
    fail "the stamp does not name commit $commit of time $commit_time: $stamp"
fi
# Owner, group, mode and time of every member, as "0/0 -rw-r--r-- 2026-12-25 00:30:22".
odd="$(TZ=UTC tar --numeric-owner --full-time -tvJf "$tarball" |
    awk -v when="$(date -u -d "@$commit_time" '+%F %T')" '
        $2 != "0/0" || $4 " " $5 != when ||
        $1 !~ /^(-rw-r--r--|-rwxr-xr-x|drwxr-xr-x|lrwxrwxrwx)$/')"
[[ -z "$odd" ]] || fail "tarball members not owned by 0/0, dated $commit_time, with plain modes: $odd"

tagged_clone "$work/another/clone/at/depth"
cat >"$work/gitconfig" <<'EOF'
[tar]
	umask = 0
[core]
	autocrlf = true
	eol = crlf
EOF
(umask 077 && GIT_CONFIG_GLOBAL="$work/gitconfig" TZ=Asia/Vladivostok LANG=ru_RU.UTF-8 LC_ALL='' \
    "$work/another/clone/at/depth/scripts/make_source_tarball.sh" "$work/again" >/dev/null)
cmp "$tarball" "$work/again/$name.tar.xz" || fail "the tarball made twice differs"
say "the tarball made again from another clone is the same: $(sha256sum <"$tarball" | cut -d' ' -f1)"

# Checksums -----------------------------------------------------------------------------------
diff <(printf '%s\n' "${expected[@]}" | LC_ALL=C sort) <(sed 's/^[0-9a-f]\{64\}  //' "$out/SHA256SUMS") ||
    fail "SHA256SUMS does not list exactly the release's files"
diff <(printf '%s\n' "${expected[@]}" SHA256SUMS | LC_ALL=C sort) <(cd "$out" && LC_ALL=C ls -A) ||
    fail "the release folder holds other files than the release's"
(cd "$out" && sha256sum --check --strict --quiet SHA256SUMS) || fail "SHA256SUMS does not match"
say "SHA256SUMS lists and matches ${#expected[@]} files"

# The packages' software-centre record -----------------------------------------------------------
for package in "${debs[@]}"; do
    rm -rf "$work/installed"
    dpkg-deb -x "$out/$package" "$work/installed"
    metainfo=("$work"/installed/usr/share/metainfo/*.metainfo.xml)
    appstreamcli validate --pedantic --no-net --explain "${metainfo[@]}" >"$work/appstream.log" 2>&1 ||
        { cat "$work/appstream.log"; fail "appstreamcli validate $(basename "${metainfo[0]}") of $package"; }
    grep -q "<release version=\"$version\"" "${metainfo[@]}" ||
        fail "the metainfo of $package has no release $version"
    say "the metainfo of $package passes appstreamcli validate --pedantic and names release $version"
done

# Windows -------------------------------------------------------------------------------------
if ((${#windows[@]} == 0)); then
    [[ "$(head -c 2 "$out/$name-win64.exe")" == MZ ]] || fail "$name-win64.exe is no Windows program"
    python3 -m zipfile -t "$out/$name-win64.zip" >/dev/null || fail "$name-win64.zip is no zip"
    say "the Windows installer and zip are there"
    # Their notes offer the program's source as the release's tarball, by its SHA-256.
    tarball_sum="$(sha256sum <"$tarball" | cut -d' ' -f1)"
    notes="$(python3 -c 'import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    sys.stdout.write(next(z.read(n).decode("utf-8-sig") for n in z.namelist() if n.endswith("/README.txt")))' \
        "$out/$name-win64.zip")"
    grep -qF "$name.tar.xz" <<<"$notes" && grep -qF "$tarball_sum" <<<"$notes" ||
        fail "the Windows README.txt does not name $name.tar.xz by its SHA-256 $tarball_sum"
    say "the Windows README.txt names $name.tar.xz by its SHA-256"
fi

# The site --------------------------------------------------------------------------------------
if ((${#web[@]} == 0)); then
    site="$out/$name-web.tar.gz"
    # Owner, group, mode and time of every member, as for the source tarball.
    odd="$(TZ=UTC tar --numeric-owner --full-time -tvzf "$site" |
        awk -v when="$(date -u -d "@$commit_time" '+%F %T')" '
            $2 != "0/0" || $4 " " $5 != when || $1 !~ /^(-rw-r--r--|drwxr-xr-x)$/')"
    [[ -z "$odd" ]] || fail "site archive members not owned by 0/0, dated $commit_time, plain: $odd"
    for file in index.html sw.js nomerograf.wasm nomerograf.js licences.html; do
        tar -tzf "$site" "$name-web/$file" >/dev/null 2>&1 || fail "the site's archive has no $file"
    done
    say "the site's archive is there, its members plain and dated the commit"
fi

while read -r sum file; do
    say "$(stat -c %s "$out/$file") bytes  $sum  $file"
done <"$out/SHA256SUMS"
say "passed"
