#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

# Installs the Windows build silently under Wine, in a fresh prefix, as a user's machine would
# have it: the installed files must be the portable zip's (plus the uninstaller), with a
# Start-menu shortcut and a Programs-and-Features entry giving version and publisher; the
# installed program must start; the uninstaller, run silently, must remove every file.
#
#   check_installer.sh WINE_RUN INSTALLER.exe PORTABLE.zip
set -euo pipefail

wine_run="$1" installer="$2" zip="$3"
work="$(mktemp -d)"
trap 'WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
export WINEPREFIX="$work/prefix"
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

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

shortcut="$(find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name 'Nomerograf.lnk' | head -n 1)"
[[ -n "$shortcut" ]] && echo "ok: Start-menu shortcut ${shortcut#"$WINEPREFIX/"}" ||
    fail "no Start-menu shortcut"

# The uninstall entry, as Programs and Features lists it.
entry="$(sed -n '/Uninstall\\\\Nomerograf\]/,/^$/p' "$WINEPREFIX/system.reg")"
# (Wine writes the publisher's Cyrillic as escapes.)
for value in '"DisplayVersion"="1.00"' '"Publisher"=' '"DisplayIcon"=' '"UninstallString"='; do
    grep -qF -- "$value" <<<"$entry" && echo "ok: uninstall entry has $value" ||
        fail "the uninstall entry lacks $value"
done

# Started on a virtual display, the program must still be running when it is stopped.
status=0
xvfb-run -a timeout 10 "$wine_run" "$folder/nomerograf.exe" || status=$?
((status == 124)) && echo "ok: the installed program started and kept running" ||
    fail "the installed program ended with status $status"
wineserver -k || true

"$wine_run" "$folder/Uninstall.exe" /S
# NSIS's uninstaller runs a copy of itself from the temporary folder, which ends later.
wineserver -w
left="$(find "$folder" -type f 2>/dev/null || true)"
[[ -z "$left" ]] && echo "ok: the uninstaller removed every installed file" ||
    fail "left after uninstalling: $left"
[[ -z "$(find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name 'Nomerograf.lnk')" ]] ||
    fail "the Start-menu shortcut is left"
((failures == 0))
