#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

# Installs the Windows build silently under Wine, in a fresh prefix, as a user's machine would
# have it: the installed files must be the portable zip's (plus the uninstaller), the program
# the same bytes in both and as the bare program the build leaves beside them, with a
# Start-menu shortcut that starts the program, and a Programs-and-Features entry giving
# version, publisher and size; the installed program must start; the uninstaller, run
# silently, must remove every file and leave the registry's software keys as they were.
#
#   check_installer.sh WINE_RUN INSTALLER.exe PORTABLE.zip PROGRAM.exe DISPLAY_VERSION
set -euo pipefail

wine_run="$1" installer="$2" zip="$3" program="$4" version="$5"
work="$(mktemp -d)"
export WINEPREFIX="$work/prefix"
# The prefix's server is stopped and waited for before the prefix goes, or it still writes the
# registry into a folder being removed.
trap 'wineserver -k 2>/dev/null || true; wineserver -w 2>/dev/null || true; rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
# The registry's first-level software keys. Wine writes a key's path with \\ between names and
# a non-ASCII character as \x and its code (the publisher's Cyrillic, say).
software_keys() {
    grep -E '^\[Software\\\\([^\\]|\\x[0-9a-fA-F]+)*\]' "$WINEPREFIX/system.reg" |
        sed 's/ [0-9]*$//' | sort
}

"$wine_run" cmd /c exit
wineserver -w
software_keys >"$work/keys-before.txt"

"$wine_run" "$installer" /S
wineserver -w
folder="$WINEPREFIX/drive_c/Program Files/Nomerograf"
(cd "$folder" && find . -type f | sed 's|^\./||' | sort) >"$work/installed.txt"
(unzip -Z1 "$zip" | grep -v '/$' | sed 's|^[^/]*/||'; echo Uninstall.exe) | sort >"$work/expected.txt"
if diff "$work/expected.txt" "$work/installed.txt"; then
    echo "ok: $(wc -l <"$work/installed.txt") files installed, the zip's and the uninstaller"
else
    fail "the installed files are not the zip's and the uninstaller"
fi
if cmp "$folder/nomerograf.exe" "$program" && cmp <(unzip -p "$zip" '*/nomerograf.exe') "$program"
then
    echo "ok: the installed program and the zip's are $(basename "$program")'s bytes"
else
    fail "the installed program, the zip's and $(basename "$program") differ"
fi

# The uninstall entry, as Programs and Features lists it.
entry="$(sed -n '/Uninstall\\\\Nomerograf\]/,/^$/p' "$WINEPREFIX/system.reg")"
# (Wine writes the publisher's Cyrillic as escapes.)
for value in "\"DisplayVersion\"=\"$version\"" '"Publisher"=' '"DisplayIcon"=' \
    '"UninstallString"='; do
    grep -qF -- "$value" <<<"$entry" && echo "ok: uninstall entry has $value" ||
        fail "the uninstall entry lacks $value"
done
# The estimated size, in KiB, must be the installed files' within a few per cent.
estimated="$(sed -n 's/^"EstimatedSize"=dword:\([0-9a-f]*\)$/\1/p' <<<"$entry")"
installed="$(du -s --apparent-size --block-size=1024 "$folder" | cut -f1)"
if [[ -n "$estimated" ]] && ((16#$estimated * 100 > installed * 95 &&
    16#$estimated * 100 < installed * 105)); then
    echo "ok: estimated size $((16#$estimated)) KiB, $installed KiB installed"
else
    fail "the estimated size (${estimated:-none}, hexadecimal) is not the installed $installed KiB"
fi

# Started from its Start-menu shortcut on a virtual display, as a user starts it, the program
# must show its window (Wine names a program's X windows' class after its executable).
shortcut="$(find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name 'Nomerograf.lnk' | head -n 1)"
if [[ -z "$shortcut" ]]; then
    fail "no Start-menu shortcut"
# (A shortcut to nothing makes Wine's start wait on a message box; it is given 30 s.)
elif xvfb-run -a bash -c 'timeout 30 "$1" start /unix "$2" || exit 1
        for _ in $(seq 300); do
            xdotool search --onlyvisible --class "^nomerograf" >/dev/null && exit 0
            sleep 0.2
        done
        exit 1' start-shortcut "$wine_run" "$shortcut"; then
    echo "ok: the Start-menu shortcut ${shortcut#"$WINEPREFIX/"} started the program's window"
else
    fail "the Start-menu shortcut ${shortcut#"$WINEPREFIX/"} showed no window of the program"
fi
wineserver -k || true
wineserver -w
# Wine's menu builder is off (tests/windows/wine_run.sh): the shortcut makes no desktop entry.
[[ ! -e "$WINEPREFIX.home/.local/share/applications/wine" ]] ||
    fail "Wine's menu builder wrote desktop entries for the shortcut"

# Started on a virtual display, the program must still be running when it is stopped.
status=0
xvfb-run -a timeout 10 "$wine_run" "$folder/nomerograf.exe" || status=$?
((status == 124)) && echo "ok: the installed program started and kept running" ||
    fail "the installed program ended with status $status"
wineserver -k || true
wineserver -w

"$wine_run" "$folder/Uninstall.exe" /S
# NSIS's uninstaller runs a copy of itself from the temporary folder, which ends later.
wineserver -w
left="$(find "$folder" -type f 2>/dev/null || true)"
[[ -z "$left" ]] && echo "ok: the uninstaller removed every installed file" ||
    fail "left after uninstalling: $left"
[[ -z "$(find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name 'Nomerograf.lnk')" ]] ||
    fail "the Start-menu shortcut is left"
if software_keys | diff "$work/keys-before.txt" -; then
    echo "ok: the registry's software keys are as before installing"
else
    fail "the uninstaller left software keys (above) behind"
fi
((failures == 0))
