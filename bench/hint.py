#!/usr/bin/env python3
"""Hint benchmark: the time from H to the hint on the screen, in the real game.

Plays problems of the expert book to their end by H alone, in a private X server, and times
each press with hint_probe: from the key sent to the last change of the board and the message
label (the clock is left out). hint_kinds replays the same games in the game's rules alone to
tell which presses show a step beyond the named techniques. Prints the median, 99th percentile
and maximum by level and for the steps beyond the techniques; the goal is a median of at most
16 ms and a 99th percentile of at most 100 ms.

    cmake --build build --target irodorin hint_probe hint_kinds
    bench/hint.py --build build --problems 1-5
"""

import argparse
import os
import statistics
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import xharness  # noqa: E402

# Client rectangles: the board out to its lines, and the message label (Label3).
BOARD = (16, 16, 393, 393)
MESSAGE = (416, 144, 233, 49)
NUMBER_BOX = (452, 62)
MEDIAN_LIMIT = 16.0
P99_LIMIT = 100.0


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(fraction * len(ordered)))]


def play(build, env, window, origin, number):
    """The (level, kind, ms) of every press of one game played by hints."""
    x, y = origin
    xharness.xdotool(env, "mousemove", x + NUMBER_BOX[0], y + NUMBER_BOX[1], "click", "1",
                     "key", "ctrl+a", "type", str(number))
    xharness.xdotool(env, "key", "Return", "sleep", "1", "key", "Tab", "Tab", "Tab", "Tab", "Tab",
                     "sleep", "0.3")
    kinds = subprocess.run([os.path.join(build, "bench", "hint_kinds"), str(number)],
                           capture_output=True, text=True, check=True).stdout.split("\n")
    kinds = [line.split() for line in kinds if line]
    rects = [f"{x + rx},{y + ry},{w},{h}" for rx, ry, w, h in (BOARD, MESSAGE)]
    result = subprocess.run([os.path.join(build, "bench", "hint_probe"), window,
                             str(len(kinds)), *rects], env=env, capture_output=True, text=True,
                            timeout=1800, check=True)
    times = []
    for line in result.stdout.split("\n"):
        if line.startswith("first_ms"):
            # To the last change: the whole hint, marks and words, on the screen.
            times.append(float(dict(field.split("=") for field in line.split())["last_ms"]))
    if len(times) != len(kinds):
        raise xharness.Failure(f"problem {number}: {len(times)} presses timed, "
                               f"{len(kinds)} expected")
    return [(int(level), kind, ms) for (level, kind), ms in zip(kinds, times)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default="build")
    parser.add_argument("--problems", default="1-5", help="expert problems, as FIRST-LAST")
    args = parser.parse_args()
    first, last = (int(part) for part in args.problems.split("-"))
    xharness.require_tools("Xvfb", "xdotool")
    presses = []
    with xharness.XServer() as server:
        env = server.env()
        program = xharness.Program([os.path.join(args.build, "irodorin"), "--book", "expert"],
                                   env, os.devnull)
        try:
            window = xharness.find_window(env, program)
            origin = xharness.window_geometry(env, window)[:2]
            for number in range(first, last + 1):
                presses += play(args.build, env, window, origin, number)
        finally:
            program.stop()
    rows = [(f"level {level}", [ms for lv, _, ms in presses if lv == level])
            for level in range(1, 5)]
    rows.append(("beyond the techniques", [ms for _, kind, ms in presses if kind == "beyond"]))
    rows.append(("every press", [ms for _, _, ms in presses]))
    print(f"{len(presses)} presses of H, expert problems {first} to {last}")
    print("| presses | count | median ms | 99th percentile ms | max ms |")
    print("|---|---|---|---|---|")
    for name, values in rows:
        if values:
            print(f"| {name} | {len(values)} | {statistics.median(values):.1f} | "
                  f"{percentile(values, 0.99):.1f} | {max(values):.1f} |")
    every = rows[-1][1]
    ok = statistics.median(every) <= MEDIAN_LIMIT and percentile(every, 0.99) <= P99_LIMIT
    print("within the goal" if ok else "OUTSIDE the goal")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
