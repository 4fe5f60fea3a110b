#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

# Runs a command as it would run on a fresh Debian 12 after `setup.sh --tests`, however much
# more this machine has: PATH holds only the commands of the packages setup.sh --tests names,
# of what they depend on, and of a minimal Debian base (its essential and required packages)
# with git. Before that, every file the build folder's CMake cache found (a program, a library,
# a header) must come from those packages too, since CMake looks in /usr whatever PATH says.
# A test that needs something only a developer's or CI's machine has then fails here, not on a
# newcomer's machine.
#
#   only_test_packages.sh BUILD_DIR COMMAND...
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$1"
shift

mapfile -t named < <("$root/scripts/setup.sh" --tests --list)
mapfile -t base < <(dpkg-query -W -f='${Package} ${Essential} ${Priority}\n' |
    awk '$2 == "yes" || $3 == "required" { print $1 }')

# The packages apt would install for those: the named ones and, recursively, what they depend
# on (alternatives and virtual packages included, whichever of them is installed counts).
depends="$(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
    --no-replaces --no-enhances "${named[@]}" "${base[@]}" git)"
declare -A allowed
while read -r package; do
    allowed["${package%%:*}"]=1
done < <(sed -n 's/^<\{0,1\}\([^ >]*\)>\{0,1\}$/\1/p' <<<"$depends")

# The package each path belongs to, or nothing for a path no package installed. Paths are
# given and answered in their /usr form; dpkg knows many by their old /bin or /lib name.
owners() {
    local path
    realpath -q -- "$@" | sort -u | while read -r path; do
        echo "$path"
        if [[ "$path" =~ ^/usr(/(s?bin|lib[^/]*)/.*)$ ]]; then echo "${BASH_REMATCH[1]}"; fi
    done | xargs -r dpkg-query -S 2>/dev/null | grep -v '^diversion by\|^local diversion' |
        sed -n 's/^\([^:,]*\)[^ ]* \(.*\)$/\2 \1/p' | sed -E 's:^/(s?bin|lib[^/]*)/:/usr&:'
}

# The package of every path the checks below look at: the files the build's CMake cache found
# and the commands there are. CMake's own modules look for two files whatever the project asks,
# which nothing uses: CTest's memory checker (the tests never run ctest -T memcheck) and the GLU
# library FindOpenGL adds.
unused='^(MEMORYCHECK_COMMAND|OPENGL_glu_LIBRARY):'
mapfile -t found < <(grep -Ev "$unused" "$build_dir/CMakeCache.txt" |
    sed -n 's/^[^#/]*:FILEPATH=\(\/.*\)$/\1/p' |
    while read -r path; do [[ -f "$path" ]] && echo "$path"; done)
commands=(/usr/bin/* /usr/sbin/*)
declare -A owner_of
while read -r path package; do
    owner_of["$path"]="$package"
done < <(owners "${found[@]}" "${commands[@]}")

# Each path given, a line each, with a tab and its package after it (nothing for none).
with_owners() {
    local path real
    (($#)) || return 0
    while IFS=$'\t' read -r path real; do
        printf '%s\t%s\n' "$path" "${owner_of[$real]:-}"
    done < <(paste <(printf '%s\n' "$@") <(realpath -m -- "$@"))
}

status=0
while IFS=$'\t' read -r path package; do
    if [[ -z "$package" || -z "${allowed[$package]:-}" ]]; then
        echo "only_test_packages: the build uses $path (${package:-from no package}), which setup.sh --tests does not install" >&2
        status=1
    fi
done < <(with_owners "${found[@]}")
((status == 0))

# One folder of links stands for PATH: each command of an allowed package, by the name it is
# called by (alternatives such as c++ or x-terminal-emulator included).
bin="$(mktemp -d)"
trap 'rm -rf "$bin"' EXIT
while IFS=$'\t' read -r command package; do
    if [[ -n "$package" && -n "${allowed[$package]:-}" && -x "$command" ]]; then
        ln -sf "$command" "$bin/${command##*/}"
    fi
done < <(with_owners "${commands[@]}")

status=0
PATH="$bin" "$@" || status=$?
exit "$status"
