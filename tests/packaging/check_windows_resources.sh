#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

# Compiles the Windows resource script with MinGW's windres, decompiles the result and
# checks that the version record, the icon and the manifest came through as Windows will read
# them. FILE_VERSION is the project's four-part version, DISPLAY_VERSION the one the program
# shows.
#
#   check_windows_resources.sh WINDRES PREPROCESSOR SCRIPT.rc AUTHOR DESCRIPTION FILE_VERSION
#       DISPLAY_VERSION
set -euo pipefail

windres="$1" preprocessor="$2" script="$3" author="$4" description="$5" file_version="$6"
display_version="$7"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# No MinGW compiler is installed to preprocess with, and the script needs no Windows headers,
# so the host's C preprocessor does.
"$windres" --preprocessor="$preprocessor" --preprocessor-arg=-DRC_INVOKED \
    -i "$script" -O res -o "$work/compiled.res"
"$windres" -i "$work/compiled.res" -O rc -o "$work/decompiled.rc"

# How windres writes a wide string: ASCII as it is, the rest of Latin-1 as octal escapes and
# everything else as UTF-16 code units (\x0417 and so on).
windres_wide_text() {
    local unit value text=''
    for unit in $(printf '%s' "$1" | iconv -f UTF-8 -t UTF-16LE | od -An -v -tx2); do
        value=$((16#$unit))
        if ((value < 0x80)); then
            # shellcheck disable=SC2059 # the octal escape is the format, to print the character
            text+="$(printf "\\$(printf '%03o' "$value")")"
        elif ((value < 0x100)); then
            text+="$(printf '\\%03o' "$value")"
        else
            text+="$(printf '\\x%04x' "$value")"
        fi
    done
    printf '%s' "$text"
}

failures=0
expect() {
    local what="$1" line="$2"
    if grep -qF -- "$line" "$work/decompiled.rc"; then
        echo "ok: $what"
    else
        echo "FAIL: $what: no line with: $line"
        failures=$((failures + 1))
    fi
}

expect "file version" "FILEVERSION ${file_version//./, }"
expect "product version" "PRODUCTVERSION ${file_version//./, }"
expect "file version text" "\"FileVersion\", \"$display_version\""
expect "product version text" "\"ProductVersion\", \"$display_version\""
expect "product name" '"ProductName", "Nomerograf"'
expect "executable name" '"OriginalFilename", "nomerograf.exe"'
expect "author" "\"CompanyName\", L\"$(windres_wide_text "$author")\""
expect "copyright" "\"LegalCopyright\", L\"$(windres_wide_text "© $author")\""
expect "description" "\"Comments\", L\"$(windres_wide_text "$description")\""
expect "Russian Unicode string table" 'BLOCK "041904b0"'
expect "translation" '"Translation", 0x419, 1200'
expect "application executable" "FILETYPE 0x1"
# The icon group lists each image as "width height colours pad" in octal escapes (256 as 0).
expect "icon group" "RT_GROUP_ICON"
for size in 16 32 48 64 128 256; do
    expect "${size}x$size icon image" "\"$(printf '\\%03o\\%03o' $((size % 256)) $((size % 256)))"
done
expect "application manifest" "1 24 /* RT_MANIFEST */"
expect "per-monitor DPI awareness in the manifest" 'PerMonitorV2</dpiAwareness>'

if ((failures)); then
    echo "--- decompiled resources:"
    cat "$work/decompiled.rc"
    exit 1
fi
