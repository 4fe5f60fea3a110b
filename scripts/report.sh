# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

# Sourced by the release and package scripts: what they tell goes to standard error, each line
# under the script's name, so that standard output stays free for what they print as a result
# (a path) and the lines of scripts running one another tell whose they are.

report_name="$(basename "$0" .sh)"

say() { echo "$report_name: $*" >&2; }

fail() {
    say "FAIL: $*"
    exit 1
}
