#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

# Static analysis of the project's own code (lookup/, ui/, tests/, benchmarks/): the committed
# .clang-format and clang-tidy with the committed .clang-tidy. Any finding fails.
#
#   usage: scripts/static_analysis.sh BUILD_DIR
#
# BUILD_DIR is a configured and built folder with compile_commands.json
# (-DCMAKE_EXPORT_COMPILE_COMMANDS=ON), best a clang one: clang-tidy takes each file's flags and
# the generated headers from there.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:?usage: static_analysis.sh BUILD_DIR}" && pwd)"
cd "$root"

mapfile -t sources < <(find lookup ui tests benchmarks -name '*.cpp' -o -name '*.h' | sort)
status=0

echo "static analysis: clang-format"
clang-format --dry-run -Werror "${sources[@]}" || status=1

echo "static analysis: clang-tidy"
[[ -f "$build/compile_commands.json" ]] || {
    echo "no compile_commands.json in $build" >&2
    exit 1
}
run-clang-tidy -quiet -p "$build" -j "$(nproc)" \
    "^$root/(lookup|ui|tests|benchmarks)/.*\\.cpp\$" >"$build/clang-tidy.log" 2>&1 || status=1
# Only the findings, not clang-tidy's per-file chatter.
sed 's/\x1b\[[0-9;]*m//g' "$build/clang-tidy.log" | grep -E -A3 '^/.*: (warning|error): ' || true

if ((status == 0)); then
    echo "static analysis: nothing found"
fi
exit "$status"
