#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

"""Start-up time and memory of the program against two Qt programs: one that shows an empty
window, and one whose window shows a push button and a label, the floor for any window that
shows text.

The three run in turn on one Xvfb display without a window manager, with no logging. The clock
(frame_clock) starts each and takes, from the X server's events, the time from just before the
exec until its window is mapped (and so gets its first Expose) and until its first drawing
reaches the screen, and its peak resident memory once it has settled. Prints medians and the
program's ratios to both, and names each figure that misses its target.

Every Qt program reads the font list at start, which costs both sides alike and so draws every
ratio towards 1 the more fonts a machine has: a test machine with thousands of them hides what a
desktop with its ordinary few dozen shows. So all of it runs twice: on the machine's own fonts,
and on the DejaVu and Liberation faces alone (the families the program's set-up installs, a few
dozen faces), through a fontconfig configuration of their folders only with a cache of its own.

usage: startup_benchmark.py FRAME_CLOCK PROGRAM EMPTY_WINDOW BUTTON_LABEL_WINDOW [--runs N]
"""

import argparse
import statistics
import sys

from clock_runs import clock_run, font_sets_on_bare_desktop

# The virtual display is the window tests' own; the build puts their module on PYTHONPATH.
from desktop_session import Failure

# How long each program runs on after its first frame, so that its peak memory counts what it
# does at once after showing the window, not only what it did before.
SETTLE_MS = 300
TIME_TARGET = 1.20
MEMORY_TARGET = 1.05

def one_run(clock, program, env):
    """{"map", "frame": milliseconds, "rss": KiB} for one start of program."""
    return clock_run(clock, "start", SETTLE_MS, program, env=env, timeout=60)[0]


def measure(arguments, programs, env, runs):
    """Each program's samples, the programs started in turn."""
    samples = {program: [] for program in programs}
    # One unmeasured start of each warms the page cache and the font cache.
    for program in samples:
        one_run(arguments.clock, program, env)
    for _ in range(runs):
        for program in samples:
            samples[program].append(one_run(arguments.clock, program, env))
    return samples


def report(names, samples):
    """Prints the medians and the ratios, and the verdict on the targets."""
    def median(program, key):
        return statistics.median(sample[key] for sample in samples[program])

    print(f"{'':14}{'map':>8}{'frame':>8}{'peak RSS':>12}")
    for program, name in names.items():
        print(f"{name:14}" + "".join(f"{median(program, key):8.1f}"
                                     for key in ("map", "frame")) +
              f"{median(program, 'rss') / 1024:8.1f} MiB")
    own, empty, floor = names
    for base in (empty, floor):
        ratios = [median(own, key) / median(base, key) for key in ("map", "frame")]
        memory = median(own, "rss") / median(base, "rss")
        print(f"{'/ ' + names[base]:14}" + "".join(f"{ratio:7.2f}x" for ratio in ratios) +
              f"{memory:11.2f}x")
    time_ratio = median(own, "frame") / median(floor, "frame")
    memory_ratio = median(own, "rss") / median(floor, "rss")
    print(f"targets against the button+label window: first frame <= {TIME_TARGET:.2f}x, "
          f"peak RSS <= {MEMORY_TARGET:.2f}x")
    if time_ratio > TIME_TARGET:
        print(f"MISSES: first frame {time_ratio:.3f}x the button+label window's")
    if memory_ratio > MEMORY_TARGET:
        print(f"MISSES: peak RSS {memory_ratio:.3f}x the button+label window's")
    if time_ratio <= TIME_TARGET and memory_ratio <= MEMORY_TARGET:
        print("both targets met")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("clock")
    parser.add_argument("program")
    parser.add_argument("empty_window")
    parser.add_argument("button_label_window")
    parser.add_argument("--runs", type=int, default=21, help="runs of each (at least 11)")
    arguments = parser.parse_args()
    runs = max(11, arguments.runs)

    names = {arguments.program: "program", arguments.empty_window: "empty window",
             arguments.button_label_window: "button+label"}
    results = []
    try:
        with font_sets_on_bare_desktop() as sets:
            for title, font_env in sets:
                results.append((title, measure(arguments, names, font_env, runs)))
    except Failure as failure:
        sys.exit(str(failure))

    for title, samples in results:
        print(f"on {title}: runs of each, alternated: {runs}; milliseconds from exec, peak RSS "
              f"after {SETTLE_MS} ms more")
        report(names, samples)
        print()


if __name__ == "__main__":
    main()
