#!/usr/bin/env python3
"""Engine benchmark: making graded problems and checking a file of puzzles, against qqwing.

Runs engine_bench (one core) for problems 1 to COUNT of every level, for reading and checking
a file of 10,000 of its puzzles, and for the hint's step at every position of expert problems
played by hints (the engine's part of the goal of a median of 16 ms and a 99th percentile of
100 ms from the key to the marks); then, in the same run, Debian's qqwing as a yardstick: the
time per puzzle of `qqwing --generate N --difficulty D --one-line` for the matching difficulty, and
of `qqwing --solve --count-solutions` over the same file. Prints a table; the engine should
check the file at least ten times as fast as qqwing solves it.

    cmake --build build --target engine_bench
    bench/engine.py --build build
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time

# Our level, and qqwing's difficulty for it.
LEVELS = (("easy", "やさしい", "simple"), ("medium", "ふつう", "easy"),
          ("hard", "むずかしい", "intermediate"), ("expert", "とてもむずかしい", "expert"))
RATE_GOAL = 10.0


def timed(command, stdin=None):
    start = time.perf_counter()
    result = subprocess.run(command, stdin=stdin, stdout=subprocess.PIPE, check=True, text=True)
    return time.perf_counter() - start, result.stdout


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default="build", help="the build folder")
    parser.add_argument("--count", type=int, default=1000, help="problems made per level")
    parser.add_argument("--file-size", type=int, default=10000, help="puzzles in the file")
    parser.add_argument("--hint-count", type=int, default=100,
                        help="expert problems played by hints")
    parser.add_argument("--qqwing-count", type=int, default=100,
                        help="puzzles qqwing makes per difficulty")
    args = parser.parse_args()

    bench = os.path.join(args.build, "bench", "engine_bench")
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "puzzles.txt")
        _, output = timed([bench, "--count", str(args.count), "--file", path,
                           "--file-size", str(args.file_size), "--hint-count", str(args.hint_count)])
        generated = {}
        checked = None
        hint = None
        for line in output.splitlines():
            fields = line.split()
            if fields[0] == "generate":
                generated[fields[1]] = [float(value) for value in fields[2:5]]
            elif fields[0] == "check":
                checked = fields[1:]
            elif fields[0] == "hint":
                hint = fields[1:]

        qqwing_generate = {}
        for key, _, difficulty in LEVELS:
            seconds, _ = timed(["qqwing", "--generate", str(args.qqwing_count), "--difficulty",
                                difficulty, "--one-line"])
            qqwing_generate[key] = seconds * 1000 / args.qqwing_count

        with open(path) as puzzles:
            qqwing_seconds, solved = timed(["qqwing", "--solve", "--count-solutions",
                                            "--one-line"], stdin=puzzles)
    qqwing_unique = solved.count("is unique")

    print(f"Making problems 1 to {args.count} of each level (ms per problem; qqwing: mean of "
          f"{args.qqwing_count})")
    print(f"{'level':<8}{'median':>9}{'p99':>9}{'max':>9}   {'qqwing':<14}{'mean':>9}")
    for key, name, difficulty in LEVELS:
        median, p99, largest = generated[key]
        print(f"{key:<8}{median:>9.2f}{p99:>9.2f}{largest:>9.2f}   "
              f"{difficulty:<14}{qqwing_generate[key]:>9.2f}   {name}")

    puzzles, seconds, unique = int(checked[0]), float(checked[1]), int(checked[2])
    levels = [int(count) for count in checked[3:7]]
    ours = puzzles / seconds
    theirs = puzzles / qqwing_seconds
    print()
    print(f"Reading and checking {puzzles} puzzles (one solution and the grade):")
    print(f"  engine  {seconds:8.3f} s  {ours:10.0f} puzzles/s  unique {unique}, by level {levels}")
    print(f"  qqwing  {qqwing_seconds:8.3f} s  {theirs:10.0f} puzzles/s  unique {qqwing_unique}"
          "  (solve and count solutions)")
    ratio = ours / theirs
    print(f"  engine / qqwing: {ratio:.1f} times the rate (goal {RATE_GOAL:.0f})")
    positions, median, p99, largest, beyond, beyond_median, beyond_max = hint
    print()
    print(f"The hint's step at {positions} positions of expert problems 1 to {args.hint_count} "
          "played by hints (the least of three runs each):")
    print(f"  all      median {float(median):.2f} µs   p99 {float(p99):.2f} µs   "
          f"max {float(largest):.2f} µs")
    print(f"  {beyond} beyond the named techniques: median {float(beyond_median):.2f} µs   "
          f"max {float(beyond_max):.2f} µs")
    return 0 if ratio >= RATE_GOAL else 1


if __name__ == "__main__":
    sys.exit(main())
