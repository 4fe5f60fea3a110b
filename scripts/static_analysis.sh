#!/usr/bin/env bash
# Static analysis of the project's own code (lookup/, ui/, tests/, benchmarks/): the committed
# .clang-format, clang-tidy with the committed .clang-tidy, and cppcheck. Any finding fails.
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

echo "static analysis: cppcheck"
# cppcheck 2.10 reads only ASCII code, so it looks at a copy with the Cyrillic names spelt in
# ASCII; line numbers are kept and its report names the original files.
copy="$(mktemp -d)"
trap 'rm -rf "$copy"' EXIT
scripts/ascii_identifiers.py . "$copy" "${sources[@]}"
# Style findings are left out: they are taste (loops over algorithms, shadowed names), not faults.
cppcheck --quiet --error-exitcode=1 --inline-suppr -j "$(nproc)" \
    --enable=warning,performance,portability --suppress=missingIncludeSystem \
    --std=c++20 --language=c++ --library=qt --library=googletest \
    -I "$copy" -I "$copy/lookup" -I "$copy/ui" -I "$copy/tests/ui" -I "$copy/tests/reliability" \
    --template='{file}:{line}:{column}: {severity}: {message} [{id}]' \
    "$copy" 2>&1 | sed "s#$copy/##" || status=1

if ((status == 0)); then
    echo "static analysis: nothing found"
fi
exit "$status"
