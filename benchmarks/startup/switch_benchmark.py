#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

"""The program's four window switches, each timed from outside its process: from a click on the
button (through XTest) until the new window is mapped (and so gets its first Expose) and until
its first drawing reaches the screen, as the X server reports them.

The program runs on an Xvfb display without a window manager, with no logging. Each start goes
round main -> list -> main -> About -> main several times. The first round of a start builds the
list and About windows for the first time in that process (their first openings), so it is
reported on its own. The yardstick, a button-and-label window whose button opens a new one of
its kind, is started and clicked as many times in turn: the floor for switching to a window
built afresh. Its first click, which builds its second window, is the floor for the first
round, and its later clicks for the later rounds. Prints medians and each switch's ratio to its
floor, states the target and names each switch that misses it.

Then the memory a long session holds: the program goes round its switches, and the yardstick
clicks its button, as many times in one start, alternately, and their resident memory after
200 and after 500 switches is compared. So does the yardstick whose windows also hold the
program's kinds of control (CONTROLS_WINDOW), the floor of any program built of them: its
figure says how much of the program's memory its controls alone take. All of it runs on the
machine's fonts and on a desktop's few faces, as the start-up benchmark does.

usage: switch_benchmark.py FRAME_CLOCK PROGRAM SWITCHING_WINDOW CONTROLS_WINDOW [--starts N]
                           [--rounds N] [--memory-runs N]
"""

import argparse
import statistics
import sys

from clock_runs import clock_run, font_sets_on_bare_desktop
from desktop_session import ABOUT_OK, LIST_BACK, MAIN_TO_ABOUT, MAIN_TO_LIST, Failure

# Long enough for the new window to be idle before the next click.
SETTLE_MS = 150
# Each switch, click to the new window's first frame, against the floor's switch of the same
# round: within twice the time the toolkit itself takes to put up a new window of text.
TARGET_RATIO = 2.0
SWITCHES = (("main -> list", MAIN_TO_LIST), ("list -> main", LIST_BACK),
            ("main -> About", MAIN_TO_ABOUT), ("About -> main", ABOUT_OK))
# The middle of the yardstick's button, in its window.
YARDSTICK_BUTTON = (296, 76)
# The switches of the first round that build a window for the first time in the process.
FIRST_OPENINGS = {"main -> list": "the list window's first opening",
                  "main -> About": "the About window's first opening"}
# The memory a long session holds after as many switches as these, against the yardstick's
# after as many of its own.
MEMORY_CHECKPOINTS = (200, 500)
MEMORY_TARGET = 1.05
# Each window idle before the next click and its memory read, in a run long enough to tell.
MEMORY_SETTLE_MS = 30


def one_start(clock, program, rounds, env):
    """For each round, for each switch: {"map", "frame": milliseconds}."""
    points = [f"{x},{y}" for _ in range(rounds) for _, (x, y) in SWITCHES]
    times = clock_run(clock, "switch", SETTLE_MS, program, *points, env=env, timeout=120)
    return [times[index:index + len(SWITCHES)] for index in range(0, len(times), len(SWITCHES))]


def yardstick_start(clock, yardstick, clicks, env, settle_ms=SETTLE_MS):
    """For each click of the yardstick's button: {"map", "frame": milliseconds}."""
    points = [f"{YARDSTICK_BUTTON[0]},{YARDSTICK_BUTTON[1]}"] * clicks
    return clock_run(clock, "switch", settle_ms, yardstick, *points, env=env, timeout=600)


def memory_after(clock, program, switches, env, yardstick=False):
    """The resident memory in KiB after each checkpoint's number of switches, in one start."""
    if yardstick:
        times = yardstick_start(clock, program, switches, env, MEMORY_SETTLE_MS)
    else:
        points = [",".join(map(str, SWITCHES[index % len(SWITCHES)][1]))
                  for index in range(switches)]
        times = clock_run(clock, "switch", MEMORY_SETTLE_MS, program, *points, env=env,
                          timeout=600)
    return {count: times[count - 1]["rss"] for count in MEMORY_CHECKPOINTS}


def measure_switches(arguments, starts, rounds, env):
    """The first round's switches, the later rounds', and the floor's for each, in turn."""
    first, later, floor_first, floor_later = [], [], [], []
    # One unmeasured start warms the page cache and the font cache.
    one_start(arguments.clock, arguments.program, 1, env)
    yardstick_start(arguments.clock, arguments.switching_window, 1, env)
    for _ in range(starts):
        measured = one_start(arguments.clock, arguments.program, rounds, env)
        first.append(measured[0])
        later.extend(measured[1:])
        clicks = yardstick_start(arguments.clock, arguments.switching_window,
                                 rounds * len(SWITCHES), env)
        floor_first.append(clicks[0])
        floor_later.extend(clicks[1:])
    return first, later, floor_first, floor_later


def measure_memory(arguments, runs, env):
    """The program's, the yardstick's and the controls' yardstick's memory after each
    checkpoint, a sample a run."""
    switches = max(MEMORY_CHECKPOINTS)
    own, floor, controls = [], [], []
    for _ in range(runs):
        own.append(memory_after(arguments.clock, arguments.program, switches, env))
        floor.append(memory_after(arguments.clock, arguments.switching_window, switches, env,
                                  yardstick=True))
        controls.append(memory_after(arguments.clock, arguments.controls_window, switches, env,
                                     yardstick=True))
    return own, floor, controls


def report_memory(own, floor, controls):
    """Prints the medians and the ratios after each checkpoint, naming each that misses."""
    print(f"resident memory after as many switches, {len(own)} runs of each, alternated, "
          f"{MEMORY_SETTLE_MS} ms after each switch's first frame:")
    misses = []
    for count in MEMORY_CHECKPOINTS:
        program = statistics.median(sample[count] for sample in own) / 1024
        yardstick = statistics.median(sample[count] for sample in floor) / 1024
        kinds = statistics.median(sample[count] for sample in controls) / 1024
        ratio = program / yardstick
        print(f"after {count:3} switches: program {program:6.1f} MiB, button+label window "
              f"{yardstick:6.1f} MiB, {ratio:.3f}x; the same with the program's kinds of "
              f"control {kinds:6.1f} MiB, {kinds / yardstick:.3f}x (the program "
              f"{program / kinds:.3f}x that)")
        if ratio > MEMORY_TARGET:
            misses.append(f"MISSES: memory after {count} switches {ratio:.3f}x the button+label "
                          "window's after as many")
    print(f"target: within {MEMORY_TARGET:.2f}x the button+label window's after as many")
    print("\n".join(misses) if misses else "the memory target met")


def report_switches(first, later, floor_first, floor_later):
    """Prints the medians and the ratios to the floor, naming each switch that misses."""
    def median(samples, key):
        return statistics.median(sample[key] for sample in samples)

    # Each kind of round with its own samples and the floor's of the same kind.
    kinds = (("first round", first, floor_first), ("later rounds", later, floor_later))
    print(f"{'':16}{'first round: map':>18}{'frame':>8}{'/ floor':>9}"
          f"{'later rounds: map':>19}{'frame':>8}{'/ floor':>9}")
    misses = []
    for index, (name, _) in enumerate(SWITCHES):
        line = f"{name:16}"
        for kind, samples, floor in kinds:
            times = [sample[index] for sample in samples]
            frame = median(times, "frame")
            ratio = frame / median(floor, "frame")
            line += f"{median(times, 'map'):{len(kind) + 7}.2f}{frame:8.2f}{ratio:8.2f}x"
            if ratio > TARGET_RATIO:
                opening = FIRST_OPENINGS.get(name) if samples is first else None
                misses.append(f"MISSES: {name}, {kind}{f' ({opening})' if opening else ''}: "
                              f"first frame {frame:.2f} ms, {ratio:.2f}x the floor's "
                              f"{median(floor, 'frame'):.2f} ms")
        print(line)
    print(f"{'floor':16}" + "".join(f"{median(floor, 'map'):{len(kind) + 7}.2f}"
                                    f"{median(floor, 'frame'):8.2f}{'':9}"
                                    for kind, _, floor in kinds) +
          f"  (button+label window switching to a new one: its first click in {len(floor_first)}"
          f" starts, its {len(floor_later)} later ones)")
    print(f"target: each switch's median first frame within {TARGET_RATIO:.1f}x the floor's of "
          "the same round, the first round's against the floor's first switch")
    print("\n".join(misses) if misses else "every switch meets the target")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("clock")
    parser.add_argument("program")
    parser.add_argument("switching_window")
    parser.add_argument("controls_window")
    parser.add_argument("--starts", type=int, default=11, help="program starts (at least 5)")
    parser.add_argument("--rounds", type=int, default=5, help="rounds per start (at least 2)")
    parser.add_argument("--memory-runs", type=int, default=3,
                        help=f"starts of each for the memory after {max(MEMORY_CHECKPOINTS)} "
                             "switches (at least 1)")
    arguments = parser.parse_args()
    starts = max(5, arguments.starts)
    rounds = max(2, arguments.rounds)
    memory_runs = max(1, arguments.memory_runs)

    results = []
    try:
        with font_sets_on_bare_desktop() as sets:
            for title, font_env in sets:
                results.append((title, measure_switches(arguments, starts, rounds, font_env),
                                measure_memory(arguments, memory_runs, font_env)))
    except Failure as failure:
        sys.exit(str(failure))

    for title, switches, memory in results:
        print(f"on {title}: starts: {starts}, rounds each: {rounds}; milliseconds from the "
              "click")
        report_switches(*switches)
        report_memory(*memory)
        print()


if __name__ == "__main__":
    main()
