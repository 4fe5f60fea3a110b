#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

# The start-up benchmark for the Windows build: the program and the two yardstick windows, all
# built for Windows, started under Wine on Xvfb and timed from outside by the Linux build's
# clock, alternated as on Linux. It prints figures and checks nothing; most of each time is
# Wine's own start, alike for the three.
#
#   wine_startup_benchmark.sh LINUX_BUILD_DIR WINDOWS_BUILD_DIR [--runs N]
#
# WINDOWS_BUILD_DIR is the build folder scripts/build_windows.sh leaves (OUT_DIR/build).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
linux="$(cd "$1" && pwd)" windows="$(cd "$2" && pwd)"
shift 2

# The clock starts each as one program; these start it through the tests' Wine wrapper, which
# keeps the process the clock waits for.
wrappers="$(mktemp -d)"
trap 'rm -rf "$wrappers"' EXIT
for program in nomerograf startup_empty_window startup_button_label_window; do
    printf '#!/bin/sh\nexec "%s" "%s"\n' "$root/tests/windows/wine_run.sh" \
        "$windows/$program.exe" >"$wrappers/$program"
    chmod +x "$wrappers/$program"
done

PYTHONPATH="$root/tests" PYTHONDONTWRITEBYTECODE=1 python3 \
    "$root/benchmarks/startup/startup_benchmark.py" "$linux/benchmarks/startup/frame_clock" \
    "$wrappers/nomerograf" "$wrappers/startup_empty_window" \
    "$wrappers/startup_button_label_window" "$@"
