#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

# Installs the Windows build silently under Wine, in a fresh prefix, as a user's machine would
# have it: over what the program's earlier CPack installer left (its Start-menu folder and
# uninstall-key values, which this installer must take over), the installed files must be the
# portable zip's (plus the uninstaller), the program the same bytes in both and as the bare
# program the build leaves beside them, with one Start-menu shortcut that starts the program,
# and a Programs-and-Features entry giving version, publisher and size; README.txt must be
# Russian first, with Windows line ends and a byte-order mark, and offer the source without the
# build's address settings; the installed program must start. While it runs, installing again
# and uninstalling must both fail and touch nothing. The uninstaller, run silently, must remove
# every file and folder and leave the registry's software keys as they were; and so in a
# folder of the user's choosing, whose parent and what else it holds stay.
#
#   check_installer.sh WINE_RUN INSTALLER.exe PORTABLE.zip PROGRAM.exe DISPLAY_VERSION \
#       HOMEPAGE AUTHOR_EMAIL
set -euo pipefail

wine_run="$1" installer="$2" zip="$3" program="$4" version="$5" homepage="$6" email="$7"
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

# What the CPack installer of the program's first Windows build left (packaging/CMakeLists.txt
# as it was before packaging/windows/installer.nsi.in): its Start-menu folder for all users with
# the program's shortcut and the uninstaller's, and its uninstall key, among whose values
# Contact and StartMenu (the folder's name) are of no use to this installer.
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
mkdir -p "$menu/Nomerograf"
for name in Nomerograf Uninstall; do
    printf 'L\0\0\0' >"$menu/Nomerograf/$name.lnk"
done
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Nomerograf'
for value in DisplayName=Nomerograf "DisplayVersion=$version" NoRepair=1 NoModify=1 \
    'UninstallString=C:\Program Files\Nomerograf\Uninstall.exe' \
    'DisplayIcon=C:\Program Files\Nomerograf\nomerograf.exe' "URLInfoAbout=$homepage" \
    "Contact=$email" StartMenu=Nomerograf; do
    "$wine_run" reg add "$uninstall_key" /v "${value%%=*}" /t REG_SZ /d "${value#*=}" /f \
        >/dev/null
done
wineserver -w

"$wine_run" "$installer" /S
wineserver -w
folder="$WINEPREFIX/drive_c/Program Files/Nomerograf"
[[ ! -e "$menu/Nomerograf" ]] && echo "ok: the earlier installer's Start-menu folder is gone" ||
    fail "the earlier installer's Start-menu folder is left: $(ls "$menu/Nomerograf")"
shortcuts="$(find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name '*.lnk')"
[[ "$shortcuts" == "$menu/Nomerograf.lnk" ]] && echo "ok: one Start-menu shortcut" ||
    fail "the Start menu's shortcuts are not the one Programs\\Nomerograf.lnk: $shortcuts"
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
for value in '"Contact"=' '"StartMenu"='; do
    grep -qF -- "$value" <<<"$entry" && fail "the earlier installer's $value is left" ||
        echo "ok: the earlier installer's $value is gone"
done

# The notes beside the program, which its licence page shows: Russian first, for Notepad with
# Windows line ends and a byte-order mark, and an offer of the source that a user can take up:
# the toolkit's exact Debian source and the program's own, not an address the build was given.
if why="$(python3 - "$folder/README.txt" "$homepage" "$email" <<'CHECK'
import re, sys
data = open(sys.argv[1], "rb").read()
if not data.startswith(b"\xef\xbb\xbf"):
    print("has no byte-order mark")
elif data.count(b"\n") != data.count(b"\r\n"):
    print("has lines not ended by CR LF")
else:
    text = data[3:].decode("utf-8")
    russian, english = text.find("Номерограф по коду"), text.find("Nomerograf tells")
    if not re.match("[А-Яа-яЁё]", text) or not 0 < russian < english:
        print("is not Russian first")
    elif any(setting in text for setting in sys.argv[2:]):
        print("names the home page or the author's address")
    elif not re.search(r"apt-get source qt6-base=\S+", text) or \
            "snapshot.debian.org/package/qt6-base/" not in text:
        print("does not name the toolkit's Debian source")
    elif not re.search(r"nomerograf-\S+\.tar\.xz .*SHA-256:\s+[0-9a-f]{64}\b", text, re.S) \
            and "не из архива выпуска" not in text:
        print("names neither the release's source tarball nor a build from a working copy")
CHECK
)" && [[ -z "$why" ]]; then
    echo "ok: README.txt is Russian first, CR LF with a byte-order mark, and offers the source"
else
    fail "README.txt ${why:-could not be read}"
fi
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

# While the program runs, installing over it and uninstalling it must both fail, silently with
# a non-zero status, before touching a file: a file of the install marked here stays marked, and
# the program, the uninstaller, the entry and the shortcut stay. The uninstaller is run on the
# spot (_?=), not from its copy in the temporary folder, so that its status is its own.
printf '\r\nmarked\r\n' >>"$folder/README.txt"
cp "$folder/README.txt" "$work/marked.txt"
(cd "$folder" && find . | sort) >"$work/tree-before.txt"
# (Through a batch file: Wine's cmd takes a quoted program and its arguments from one.)
printf '@"%s\\Uninstall.exe" /S _?=%s\r\n@exit /b %%ERRORLEVEL%%\r\n' \
    'C:\Program Files\Nomerograf' 'C:\Program Files\Nomerograf' \
    >"$WINEPREFIX/drive_c/uninstall-here.bat"
export wine_run installer
xvfb-run -a bash -c '
    "$wine_run" "$1/nomerograf.exe" &
    for _ in $(seq 300); do
        xdotool search --onlyvisible --class "^nomerograf" >/dev/null && break
        sleep 0.2
    done
    xdotool search --onlyvisible --class "^nomerograf" >/dev/null || { echo none; exit; }
    status=0
    timeout 60 "$wine_run" "$installer" /S || status=$?
    echo "$status"
    status=0
    timeout 60 "$wine_run" cmd /c "C:\\uninstall-here.bat" || status=$?
    echo "$status"
' running "$folder" >"$work/running.txt" 2>/dev/null || true
wineserver -k || true
wineserver -w
mapfile -t statuses <"$work/running.txt"
if [[ "${statuses[0]:-}" == none ]]; then
    fail "the installed program showed no window to install and uninstall under"
else
    for index in 0 1; do
        what=("installing over" "uninstalling")
        [[ "${statuses[index]:-0}" =~ ^[1-9][0-9]*$ && "${statuses[index]}" != 124 ]] &&
            echo "ok: ${what[index]} the running program failed, status ${statuses[index]}" ||
            fail "${what[index]} the running program ended with status ${statuses[index]:-none}"
    done
fi
cmp -s "$folder/README.txt" "$work/marked.txt" && cmp -s "$folder/nomerograf.exe" "$program" &&
    diff "$work/tree-before.txt" <(cd "$folder" && find . | sort) >/dev/null &&
    echo "ok: the install is as it was, the program and its uninstaller there" ||
    fail "installing or uninstalling while the program ran changed the install"
grep -qF '"DisplayVersion"=' <(sed -n '/Uninstall\\\\Nomerograf\]/,/^$/p' \
    "$WINEPREFIX/system.reg") && [[ -e "$menu/Nomerograf.lnk" ]] &&
    echo "ok: the uninstall entry and the shortcut stay while the program runs" ||
    fail "the uninstall entry or the shortcut went while the program ran"

# Uninstalling removes every file, every folder the installer made, the shortcut and the keys.
uninstalled() {
    local folder="$1"
    # NSIS's uninstaller runs a copy of itself from the temporary folder, which ends later.
    "$wine_run" "$folder/Uninstall.exe" /S
    wineserver -w
    [[ ! -e "$folder" ]] && echo "ok: the uninstaller removed ${folder#"$WINEPREFIX/"} whole" ||
        fail "left after uninstalling: $(cd "$folder" && find . -mindepth 1)"
    [[ -z "$(find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name 'Nomerograf.lnk')" ]] ||
        fail "the Start-menu shortcut is left"
    if software_keys | diff "$work/keys-before.txt" -; then
        echo "ok: the registry's software keys are as before installing"
    else
        fail "the uninstaller left software keys (above) behind"
    fi
}
uninstalled "$folder"

# In a folder of the user's choosing, inside one of theirs that holds more: the install's folder
# goes whole, theirs stays with what it holds.
mkdir -p "$WINEPREFIX/drive_c/Apps"
echo theirs >"$WINEPREFIX/drive_c/Apps/notes.txt"
"$wine_run" "$installer" /S '/D=C:\Apps\Номерограф'
wineserver -w
chosen="$WINEPREFIX/drive_c/Apps/Номерограф"
cmp -s "$chosen/nomerograf.exe" "$program" &&
    echo "ok: installed in the chosen folder ${chosen#"$WINEPREFIX/"}" ||
    fail "nothing installed in the chosen folder ${chosen#"$WINEPREFIX/"}"
uninstalled "$chosen"
[[ "$(cat "$WINEPREFIX/drive_c/Apps/notes.txt" 2>/dev/null)" == theirs ]] &&
    echo "ok: the user's own folder stays with what it holds" ||
    fail "the user's own folder C:\\Apps or what it held went"
((failures == 0))
