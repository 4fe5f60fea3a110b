# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

"""Runs of the benchmarks' clock (frame_clock) and its figures."""

import subprocess
import sys

# frame_clock's exit status when it could not reach the display; the run is tried again.
DISPLAY_FAILED = 3
ATTEMPTS = 3


def clock_run(clock, mode, settle_ms, program, *arguments, env, timeout):
    """One line of figures per window timed, each as {"map": ms, "frame": ms, ...}; ends the
    benchmark when the program showed no frame."""
    for _ in range(ATTEMPTS):
        done = subprocess.run([clock, mode, str(settle_ms), program, *arguments], env=env,
                              capture_output=True, text=True, timeout=timeout, check=False)
        if done.returncode != DISPLAY_FAILED:
            break
    if done.returncode != 0:
        sys.exit(f"{program}: {done.stderr.strip()}")
    return [{key: float(value) for key, value in zip(fields[::2], fields[1::2])}
            for fields in (line.split() for line in done.stdout.splitlines())]
