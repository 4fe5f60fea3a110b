#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

# A fresh Debian root of one release, made from Debian's archive with mmdebstrap, and commands
# run inside it: how the README's commands are tried on a Debian release other than this
# machine's (Debian 13 from a Debian 12 machine, or back), and how CI runs the platforms whose
# row in scripts/platforms.tsv names a root.
#
#   scripts/debian_root.sh make CODENAME DIR     makes DIR (a minimal root, unless DIR is one)
#   scripts/debian_root.sh run DIR COMMAND...    runs COMMAND in DIR as root, in /root
#   scripts/debian_root.sh clone DIR             clones this checkout's HEAD to DIR/root/nomerograf
#
# The root is the minbase variant with git and ca-certificates, as a new user's minimal system
# is, and deb-src lines beside the deb ones, so that `apt-get source` works there as on a
# machine set up for building. A root once made is reused (CI makes one a run, for every stage
# of that release); it is DIR/.made that says it is whole. Inside, /proc, /sys, /dev and
# /dev/pts are the machine's, /tmp and /run are fresh, and the mounts live in a mount namespace
# of the command's own, so none is left behind whatever way it ends. Needs root and mmdebstrap
# (scripts/setup.sh --package installs it).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
usage="usage: debian_root.sh make CODENAME DIR | run DIR COMMAND... | clone DIR"
say() { echo "debian_root: $*" >&2; }
((EUID == 0)) || {
    say "needs root (mount, chroot)"
    exit 2
}

case "${1:-}" in
make)
    codename="${2:?$usage}" dir="${3:?$usage}"
    [[ -f "$dir/.made" ]] && exit 0
    rm -rf "$dir"
    mkdir -p "$(dirname "$dir")"
    # The release's security and updates suites as Debian's installer sets them up.
    components=main
    sources=()
    for type in deb deb-src; do
        sources+=("$type http://deb.debian.org/debian $codename $components"
            "$type http://deb.debian.org/debian $codename-updates $components"
            "$type http://deb.debian.org/debian-security $codename-security $components")
    done
    started=$SECONDS
    mmdebstrap --variant=minbase --include=git,ca-certificates --quiet "$codename" "$dir" \
        "${sources[@]}"
    touch "$dir/.made"
    say "made a minimal $codename root in $dir in $((SECONDS - started)) s"
    ;;
run)
    dir="${2:?$usage}"
    shift 2
    (($#)) || {
        echo "$usage" >&2
        exit 2
    }
    [[ -f "$dir/.made" ]] || {
        say "$dir is no root made by debian_root.sh make"
        exit 2
    }
    # The environment a root login has, and CI's marker; nothing of the caller's PATH, whose
    # folders the root may not have.
    # shellcheck disable=SC2016 # expanded by the shell in the namespace
    exec unshare --mount --propagation private -- /usr/bin/env -i \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
        LANG=C.UTF-8 TERM="${TERM:-dumb}" ${CI:+CI="$CI"} \
        bash -c 'dir="$1"
            shift
            # The root its own mount point, so that a root made and run inside this one (CI run
            # in a root of its own) can make its mounts private as this one does.
            mount --bind "$dir" "$dir"
            mount -t proc proc "$dir/proc"
            mount --rbind /sys "$dir/sys"
            mount --rbind /dev "$dir/dev"
            mount --bind /dev/pts "$dir/dev/pts"
            mount -t tmpfs -o mode=1777 tmpfs "$dir/tmp"
            mount -t tmpfs -o mode=755 tmpfs "$dir/run"
            exec chroot "$dir" /bin/sh -c "cd /root && exec \"\$@\"" sh "$@"' \
        debian_root "$dir" "$@"
    ;;
clone)
    dir="${2:?$usage}"
    # The checkout's committed state, as a fresh clone a user would make gives it.
    rm -rf "$dir/root/nomerograf"
    git clone -q "$root" "$dir/root/nomerograf"
    ;;
*)
    echo "$usage" >&2
    exit 2
    ;;
esac
