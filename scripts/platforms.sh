# SPDX-FileCopyrightText: 2027 The Nomerograf developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash

# The one reader of scripts/platforms.tsv, sourced by the scripts that build by platform. The
# table's columns are named here and nowhere else, so a reader asks for them by name:
#
#   platform_rows [COLUMN=VALUE...] [--] COLUMN...
#
# prints the named columns of each row whose fields equal every COLUMN=VALUE given, in the
# table's order, tab-separated. Plain bash and awk: set-up reads it before python3 is there.

platforms_table="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/platforms.tsv"
platform_columns=(platform release root parts tier build tests toolkit stages)

platform_rows() {
    local conditions=() wanted=() word column index
    while (($#)); do
        word="$1"
        shift
        case "$word" in
        --) wanted+=("$@") && break ;;
        *=*) conditions+=("$word") ;;
        *) wanted+=("$word") ;;
        esac
    done
    local program='' picked='' values=() n=0
    for word in "${conditions[@]}"; do
        column="$(platform_column_index "${word%%=*}")" || return 2
        n=$((n + 1)) && values+=(-v "want$n=${word#*=}")
        program+="\$$column == want$n && "
    done
    for column in "${wanted[@]}"; do
        index="$(platform_column_index "$column")" || return 2
        picked+="${picked:+, }\$$index"
    done
    [[ -n "$picked" ]] || {
        echo "platform_rows: no column asked for" >&2
        return 2
    }
    awk -F'\t' -v OFS='\t' "${values[@]}" "!/^#/ && NF && ${program}1 { print $picked }" "$platforms_table"
}

# A column's place in the row, counted from 1 as awk counts.
platform_column_index() {
    local i
    for i in "${!platform_columns[@]}"; do
        [[ "${platform_columns[i]}" == "$1" ]] && echo $((i + 1)) && return
    done
    echo "platform_rows: scripts/platforms.tsv has no column '$1'" >&2
    return 2
}
