#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

# The start-up benchmark for the Windows build: the program and the two yardstick windows, all
# built for Windows, started under Wine on Xvfb and timed from outside by the Linux build's
# clock, alternated as on Linux, on both font sets, with the same targets and a MISSES line for
# each figure that falls short.
#
#   wine_startup_benchmark.sh LINUX_BUILD_DIR WINDOWS_BUILD_DIR [--runs N]
#
# WINDOWS_BUILD_DIR is the build folder scripts/build_windows.sh leaves (OUT_DIR/build). All
# runs share one Wine session: a wineserver kept running for the prefix from before the first
# run to after the last, so that each run pays the program's own start and not the start of
# Wine's server and services, which would hide it.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
linux="$(cd "$1" && pwd)" windows="$(cd "$2" && pwd)"
shift 2
wine_run="$root/tests/windows/wine_run.sh"
# The tests' prefix beside the build, as wine_run.sh chooses it, named here for wineserver.
export WINEPREFIX="${WINEPREFIX:-$windows/wine-prefix}"

# The clock starts each as one program; these start it through the tests' Wine wrapper, which
# keeps the process the clock waits for. Its output goes nowhere: Wine's services, which outlive
# the program with the lasting server, would hold the clock's output open and the run unended.
wrappers="$(mktemp -d)"
stop() {
    wineserver -k 2>/dev/null || true
    wineserver -w
    rm -rf "$wrappers"
}
trap stop EXIT
for program in nomerograf startup_empty_window startup_button_label_window; do
    printf '#!/bin/sh\nexec "%s" "%s" >/dev/null 2>&1\n' "$wine_run" "$windows/$program.exe" \
        >"$wrappers/$program"
    chmod +x "$wrappers/$program"
done

# The wrapper makes the prefix when there is none, here through a console command that ends at
# once; the server it started goes before the lasting one starts.
"$wine_run" cmd /c exit >/dev/null 2>&1
wineserver -w
wineserver -p

PYTHONPATH="$root/tests" PYTHONDONTWRITEBYTECODE=1 python3 \
    "$root/benchmarks/startup/startup_benchmark.py" "$linux/benchmarks/startup/frame_clock" \
    "$wrappers/nomerograf" "$wrappers/startup_empty_window" \
    "$wrappers/startup_button_label_window" "$@"
