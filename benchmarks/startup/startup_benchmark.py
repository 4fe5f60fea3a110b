#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

"""Start-up cost of the program against a Qt program that shows one empty window.

Both run alternately on one Xvfb display without a window manager. For each run it takes the
wall time from starting the process to the first frame of its window reaching the display
(Qt reports the flush of a top-level window in its widget-painting log), and the process's
peak resident memory up to that moment. Prints medians and the program's ratios to the empty
window.

usage: startup_benchmark.py PROGRAM EMPTY_WINDOW [--runs N]
"""

import argparse
import os
import signal
import statistics
import subprocess
import sys
import time

# The virtual display is the window tests' own; the build puts their module on PYTHONPATH.
from desktop_session import Failure, VirtualDesktop  # noqa: E402

FIRST_FRAME = "qt.widgets.painting: Flushing QRegion"
TIMEOUT = 20.0
TIME_TARGET = 1.40
MEMORY_TARGET = 1.25


def one_run(program, env):
    """Seconds to the first frame and peak resident memory in KiB."""
    started = time.perf_counter()
    process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE, text=True)
    seconds = None
    deadline = time.monotonic() + TIMEOUT
    for line in process.stderr:
        if line.startswith(FIRST_FRAME):
            seconds = time.perf_counter() - started
            break
        if time.monotonic() > deadline:
            break
    process.send_signal(signal.SIGKILL)
    process.stderr.close()
    _, _, usage = os.wait4(process.pid, 0)
    process.returncode = -signal.SIGKILL
    if seconds is None:
        sys.exit(f"{program} showed no frame")
    return seconds, usage.ru_maxrss


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("empty_window")
    parser.add_argument("--runs", type=int, default=31, help="runs of each (at least 15)")
    arguments = parser.parse_args()
    runs = max(15, arguments.runs)

    samples = {arguments.program: [], arguments.empty_window: []}
    try:
        with VirtualDesktop(window_manager=None, session_bus=False) as desktop:
            env = {key: value for key, value in desktop.env.items()
                   if not key.startswith("QT_")}
            env["QT_LOGGING_RULES"] = "qt.widgets.painting=true"
            # One unmeasured start of each warms the page cache and the font cache.
            for program in samples:
                one_run(program, env)
            for _ in range(runs):
                for program in samples:
                    samples[program].append(one_run(program, env))
    except Failure as failure:
        sys.exit(str(failure))

    def medians(program):
        times, memory = zip(*samples[program])
        return statistics.median(times), statistics.median(memory)

    own_time, own_memory = medians(arguments.program)
    base_time, base_memory = medians(arguments.empty_window)
    time_ratio = own_time / base_time
    memory_ratio = own_memory / base_memory
    print(f"runs of each, alternated: {runs}")
    print(f"{'':14}{'first frame':>14}{'peak RSS':>12}")
    print(f"{'program':14}{own_time * 1000:11.1f} ms{own_memory / 1024:9.1f} MiB")
    print(f"{'empty window':14}{base_time * 1000:11.1f} ms{base_memory / 1024:9.1f} MiB")
    print(f"{'ratio':14}{time_ratio:13.2f}x{memory_ratio:11.2f}x")
    print(f"targets: time <= {TIME_TARGET:.2f}x, memory <= {MEMORY_TARGET:.2f}x: "
          f"{'met' if time_ratio <= TIME_TARGET and memory_ratio <= MEMORY_TARGET else 'MISSED'}")


if __name__ == "__main__":
    main()
