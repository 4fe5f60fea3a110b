#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

# Runs a command as it would run on a fresh Debian (this system's release) after
# `setup.sh --TIER`, however much
# more this machine has: PATH holds only the commands of the packages that tier names, of what
# they depend on, and of a minimal Debian base (its essential and required packages) with git.
# Every file the given build folders' CMake caches found on the system (a program, a library,
# a header) must come from those packages too, since CMake looks in /usr whatever PATH says; a
# folder's cache is checked before the command where it is already there, after it where the
# command configures it. A stage that needs something only a developer's or CI's machine has
# then fails here, not on a newcomer's machine.
#
#   only_tier_packages.sh TIER [BUILD_DIR...] -- COMMAND...
#
# TIER is a tier of scripts/setup.sh without its dashes (tests, sanitize, package...); any
# tier setup.sh knows works, `run` for the one without an option.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
tier="${1:?usage: only_tier_packages.sh TIER [BUILD_DIR...] -- COMMAND...}"
shift
build_dirs=()
while (($#)) && [[ "$1" != -- ]]; do
    build_dirs+=("$1")
    shift
done
(($# > 1)) || {
    echo "usage: only_tier_packages.sh TIER [BUILD_DIR...] -- COMMAND..." >&2
    exit 2
}
shift

say() { echo "only_tier_packages: $*" >&2; }

tier_option=()
[[ "$tier" == run ]] || tier_option=("--$tier")
mapfile -t named < <("$root/scripts/setup.sh" "${tier_option[@]}" --list)
((${#named[@]})) || {
    say "setup.sh ${tier_option[*]} names no packages"
    exit 2
}
mapfile -t base < <(dpkg-query -W -f='${Package} ${Essential} ${Priority}\n' |
    awk '$2 == "yes" || $3 == "required" { print $1 }')
# Where the stage is not run as root, sudo is how set-up reaches apt; it is the machine's.
sudo=()
((EUID == 0)) || sudo=(sudo)

# The packages apt would install for those: the named ones and, recursively, what they depend
# on (alternatives and virtual packages included, whichever of them is installed counts).
depends="$(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
    --no-replaces --no-enhances "${named[@]}" "${base[@]}" git "${sudo[@]}")"
declare -A allowed
while read -r package; do
    allowed["${package%%:*}"]=1
done < <(sed -n 's/^<\{0,1\}\([^ >]*\)>\{0,1\}$/\1/p' <<<"$depends")

# dpkg's diversions, in /usr form: the path a package's file was moved to, and the package that
# put its own file in its place (none for a local diversion, the administrator's).
declare -A diverted_to diverted_by diverted_from
while read -r -a words; do
    [[ "${words[0]}" == local ]] && words=("${words[@]:1}")
    from="$(sed -E 's:^/(s?bin|lib[^/]*)/:/usr&:' <<<"${words[2]}")"
    to="$(sed -E 's:^/(s?bin|lib[^/]*)/:/usr&:' <<<"${words[4]}")"
    diverted_to[$from]="$to" diverted_by[$from]="${words[6]:-}" diverted_from[$to]="$from"
done < <(dpkg-divert --list)

# Each path given, a line each, with a tab and its package after it (nothing for none), and a
# tab and the file that a machine with only the allowed packages has there. That is the path's
# own file but where a diversion by a package not allowed (binutils-multiarch's of the
# binutils, say) put that package's file at the path: the original, moved aside, is what the
# allowed package installed, and what a fresh machine has at the path. Paths are asked in
# their /usr form; dpkg knows many by their old /bin or /lib name.
with_owners() {
    (($#)) || return 0
    local -A owners_of=()
    local path packages real file owner
    while IFS=$'\t' read -r path packages; do
        owners_of["$path"]="$packages"
    done < <(realpath -q -- "$@" | sort -u | while read -r path; do
        [[ -n "${diverted_from[$path]:-}" ]] && path="${diverted_from[$path]}"
        echo "$path"
        if [[ "$path" =~ ^/usr(/(s?bin|lib[^/]*)/.*)$ ]]; then echo "${BASH_REMATCH[1]}"; fi
    done | xargs -r dpkg-query -S 2>/dev/null | grep -v '^diversion by\|^local diversion' |
        sed -n 's/^\(.*\): \(\/.*\)$/\2\t\1/p' | sed -E 's:^/(s?bin|lib[^/]*)/:/usr&:')
    # The owner of a path's original file: the first of its packages but the diverting one.
    original_owner() {
        local package
        local packages="${owners_of[$1]:-}"
        for package in ${packages//,/ }; do
            package="${package%%:*}"
            [[ "$package" == "${diverted_by[$1]:-}" ]] || {
                echo "$package"
                return
            }
        done
    }
    while IFS=$'\t' read -r path real; do
        file="$path" owner=""
        if [[ -n "${diverted_from[$real]:-}" ]]; then
            owner="$(original_owner "${diverted_from[$real]}")"
        elif [[ -n "${diverted_to[$real]:-}" ]]; then
            owner="${diverted_by[$real]}"
            if [[ -z "$owner" || -z "${allowed[$owner]:-}" ]]; then
                owner="$(original_owner "$real")" file="${diverted_to[$real]}"
            fi
        else
            owner="${owners_of[$real]:-}"
            owner="${owner%%,*}"
            owner="${owner%%:*}"
        fi
        printf '%s\t%s\t%s\n' "$path" "$owner" "$file"
    done < <(paste <(printf '%s\n' "$@") <(realpath -m -- "$@"))
}

# The system's files a build folder's CMake cache found (commands found on PATH too, through
# the links below), each of which must come from an allowed package. Files elsewhere (the Windows build's toolkit in the user's cache, say) are
# the project's own scripts' making. CMake's own modules look for three files whatever the
# project asks, which nothing uses: CTest's memory checker (the tests never run ctest -T
# memcheck), the GLU library FindOpenGL adds, and a linker beside the compiler (ld.lld where
# clang is the compiler), while the compiler itself links every target.
check_cache() {
    local cache="$1/CMakeCache.txt" path package status=0
    [[ -f "$cache" ]] || {
        say "$1 has no CMakeCache.txt to check"
        return 1
    }
    local found
    mapfile -t found < <(grep -Ev '^(MEMORYCHECK_COMMAND|OPENGL_glu_LIBRARY|CMAKE_LINKER):' "$cache" |
        sed -n 's/^[^#/]*:FILEPATH=\(\/.*\)$/\1/p' | while read -r path; do
            [[ "$path" =~ ^/(usr|bin|sbin|lib[^/]*|etc|opt)/ || "$path" == "$tier_paths"/* ]] &&
                [[ -f "$path" ]] && echo "$path"
        done)
    while IFS=$'\t' read -r path package _; do
        if [[ -z "$package" || -z "${allowed[$package]:-}" ]]; then
            say "$1 uses $path (${package:-from no package}), which setup.sh ${tier_option[*]} does not install"
            status=1
        fi
    done < <(with_owners "${found[@]}")
    return "$status"
}

# Where the links that stand for PATH are kept, a folder a tier (see below).
tier_paths="${XDG_CACHE_HOME:-$HOME/.cache}/nomerograf/tier-path"

status=0
unchecked=()
for dir in "${build_dirs[@]}"; do
    if [[ -f "$dir/CMakeCache.txt" ]]; then
        check_cache "$dir" || status=1
    else
        unchecked+=("$dir")
    fi
done
((status == 0))

# One folder of links stands for PATH: each command of an allowed package, by the name it is
# called by (alternatives such as c++ or x-terminal-emulator included). CMake keeps the paths
# it finds there in the caches of the folders the command configures, so the folder stays, one
# a tier, in the user's cache; it is replaced only when its links change.
bin="$tier_paths/$tier"
mkdir -p "$tier_paths"
fresh="$(mktemp -d "$bin.XXXXXX")"
trap 'rm -rf "$fresh"' EXIT
while IFS=$'\t' read -r command package file; do
    if [[ -n "$package" && -n "${allowed[$package]:-}" && -f "$file" && -x "$file" ]]; then
        ln -sf "$file" "$fresh/${command##*/}"
    fi
done < <(with_owners /usr/bin/* /usr/sbin/*)
links() { find "$1" -mindepth 1 -printf '%f %l\n' 2>/dev/null | LC_ALL=C sort; }
if [[ "$(links "$fresh")" != "$(links "$bin")" ]]; then
    rm -rf "$bin"
    mv -T "$fresh" "$bin"
fi

PATH="$bin" "$@" || status=$?
for dir in "${unchecked[@]}"; do
    check_cache "$dir" || status=1
done
exit "$status"
