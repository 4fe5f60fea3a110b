#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

"""The program's four window switches, each timed from outside its process: from a click on the
button (through XTest) until the new window is mapped (and so gets its first Expose) and until
its first drawing reaches the screen, as the X server reports them.

The program runs on an Xvfb display without a window manager, with no logging. Each start goes
round main -> list -> main -> About -> main several times; the first round of a start, which
builds each window for the first time in that process, is reported on its own as well. The
yardstick, a button-and-label window whose button opens a new one of its kind, is started and
clicked as many times in turn: the floor for switching to a window built afresh. Prints medians
and each later-round switch's ratio to the floor.

usage: switch_benchmark.py FRAME_CLOCK PROGRAM SWITCHING_WINDOW [--starts N] [--rounds N]
"""

import argparse
import statistics
import sys

from clock_runs import clock_run
from desktop_session import (ABOUT_OK, LIST_BACK, MAIN_TO_ABOUT, MAIN_TO_LIST, Failure,
                             VirtualDesktop)

# Long enough for the new window to be idle before the next click.
SETTLE_MS = 150
# Each switch of the later rounds, click to the new window's first frame, against the floor.
TARGET_RATIO = 2.0
SWITCHES = (("main -> list", MAIN_TO_LIST), ("list -> main", LIST_BACK),
            ("main -> About", MAIN_TO_ABOUT), ("About -> main", ABOUT_OK))
# The middle of the yardstick's button, in its window.
YARDSTICK_BUTTON = (296, 76)


def one_start(clock, program, rounds, env):
    """For each round, for each switch: {"map", "frame": milliseconds}."""
    points = [f"{x},{y}" for _ in range(rounds) for _, (x, y) in SWITCHES]
    times = clock_run(clock, "switch", SETTLE_MS, program, *points, env=env, timeout=120)
    return [times[index:index + len(SWITCHES)] for index in range(0, len(times), len(SWITCHES))]


def yardstick_start(clock, yardstick, clicks, env):
    """For each click of the yardstick's button: {"map", "frame": milliseconds}."""
    points = [f"{YARDSTICK_BUTTON[0]},{YARDSTICK_BUTTON[1]}"] * clicks
    return clock_run(clock, "switch", SETTLE_MS, yardstick, *points, env=env, timeout=120)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("clock")
    parser.add_argument("program")
    parser.add_argument("switching_window")
    parser.add_argument("--starts", type=int, default=11, help="program starts (at least 5)")
    parser.add_argument("--rounds", type=int, default=5, help="rounds per start (at least 2)")
    arguments = parser.parse_args()
    starts = max(5, arguments.starts)
    rounds = max(2, arguments.rounds)

    first, later, floor = [], [], []
    try:
        with VirtualDesktop(window_manager=None, session_bus=False) as desktop:
            env = {key: value for key, value in desktop.env.items()
                   if not key.startswith("QT_")}
            # One unmeasured start warms the page cache and the font cache.
            one_start(arguments.clock, arguments.program, 1, env)
            yardstick_start(arguments.clock, arguments.switching_window, 1, env)
            for _ in range(starts):
                measured = one_start(arguments.clock, arguments.program, rounds, env)
                first.append(measured[0])
                later.extend(measured[1:])
                clicks = yardstick_start(arguments.clock, arguments.switching_window,
                                         rounds * len(SWITCHES), env)
                floor.extend(clicks[1:])
    except Failure as failure:
        sys.exit(str(failure))

    def median(samples, index, key):
        return statistics.median(sample[index][key] for sample in samples)

    floor_frame = statistics.median(click["frame"] for click in floor)
    print(f"starts: {starts}, rounds each: {rounds}; milliseconds from the click")
    print(f"{'':16}{'first round: map':>18}{'frame':>8}{'later rounds: map':>19}{'frame':>8}"
          f"{'/ floor':>9}")
    worst = 0.0
    for index, (name, _) in enumerate(SWITCHES):
        row = [median(samples, index, key) for samples in (first, later)
               for key in ("map", "frame")]
        worst = max(worst, row[3] / floor_frame)
        print(f"{name:16}{row[0]:18.2f}{row[1]:8.2f}{row[2]:19.2f}{row[3]:8.2f}"
              f"{row[3] / floor_frame:8.2f}x")
    floor_map = statistics.median(click["map"] for click in floor)
    print(f"{'floor':16}{'':26}{floor_map:19.2f}{floor_frame:8.2f}   (button+label window "
          f"switching to a new one, {len(floor)} clicks)")
    print(f"target: every switch's later-round median first frame <= {TARGET_RATIO:.1f}x the "
          f"floor: {'met' if worst <= TARGET_RATIO else 'MISSED'} (slowest {worst:.2f}x)")


if __name__ == "__main__":
    main()
