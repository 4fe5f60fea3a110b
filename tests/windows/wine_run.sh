#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

# Runs a Windows program of the build under Wine: CMake's emulator for the Windows build, so
# that CTest runs the tests (and GoogleTest lists them) through it.
#
#   wine_run.sh PROGRAM.exe [ARGUMENT...]
#
# The Wine prefix is the build's own, beside the program's build folder (WINEPREFIX chooses
# another), with a home folder of its own beside it (PREFIX.home); the first run makes it, with Wine's fonts in its Windows font folder, where Wine's
# title bars need them, and a folder of the host's Liberation and DejaVu faces for Qt's
# offscreen platform, which on Windows reads fonts only from one folder.
set -euo pipefail

program="$1"
shift
build="$(cd "$(dirname "$program")" && while [[ ! -f CMakeCache.txt && "$PWD" != / ]]; do
    cd ..
done && pwd)"
export WINEPREFIX="${WINEPREFIX:-$build/wine-prefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
# A home of the prefix's own: Wine links the Windows user's folders into the home folder, and
# nothing of a test's may reach the user's.
export HOME="$WINEPREFIX.home"
mkdir -p "$HOME"
# No Mono or Gecko to offer to download: the program needs neither. And never Wine's menu
# builder, which writes a desktop menu entry for each Start-menu shortcut an installer makes,
# pointing into a prefix that a test removes again.
export WINEDLLOVERRIDES="winemenubuilder.exe=d;${WINEDLLOVERRIDES:-mscoree,mshtml=}"

# Parallel tests wait for whichever of them makes the prefix.
exec 9>"$WINEPREFIX.lock"
flock 9
if [[ ! -d "$WINEPREFIX" ]]; then
    # Made aside and moved into place whole, so that a run cut short leaves no half a prefix.
    rm -rf "$WINEPREFIX.new"
    WINEPREFIX="$WINEPREFIX.new" wineboot -i >/dev/null 2>&1
    WINEPREFIX="$WINEPREFIX.new" wineserver -w
    cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX.new/drive_c/windows/Fonts/"
    mkdir -p "$WINEPREFIX.new/drive_c/offscreen-fonts"
    # fonts-liberation2's faces; Debian 13 keeps them in fonts-liberation's folder.
    liberation=/usr/share/fonts/truetype/liberation2
    [[ -d "$liberation" ]] || liberation=/usr/share/fonts/truetype/liberation
    cp "$liberation"/*.ttf /usr/share/fonts/truetype/dejavu/*.ttf \
        "$WINEPREFIX.new/drive_c/offscreen-fonts/"
    mv -T "$WINEPREFIX.new" "$WINEPREFIX"
fi
flock -u 9
exec 9>&-

if [[ "${QT_QPA_PLATFORM:-}" == offscreen && -z "${QT_QPA_FONTDIR:-}" ]]; then
    export QT_QPA_FONTDIR='C:\offscreen-fonts'
fi
# Qt 6.8 writes Qt Test's report and its messages to the debugger's channel, where no one reads
# them, unless standard error is a console; CTest reads them through a pipe.
export QT_FORCE_STDERR_LOGGING="${QT_FORCE_STDERR_LOGGING:-1}"
# Wine passes none of Qt's variables to Windows programs, but hands on each WINEQT_NAME as
# QT_NAME.
while IFS= read -r name; do
    export "WINE$name=${!name}"
done < <(compgen -e | grep '^QT_' || true)
exec wine "$program" "$@"
