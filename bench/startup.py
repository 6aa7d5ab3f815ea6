#!/usr/bin/env python3
"""Start-up benchmark: the game against a bare Qt window of the same size.

Runs both programs alternately in a private X server (the order flips every round) and measures,
with paint_probe, the time from starting a program to its painted window on the screen and its
peak resident memory. Prints the medians and the ratios game / bare window; the game should stay
within 1.25 times the bare window in both.

    cmake --build build --target irodorin bare_window paint_probe
    bench/startup.py --build build --rounds 20
"""

import argparse
import os
import statistics
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import xharness  # noqa: E402

CLIENT_PLACE = (229, 99)
# Screen points, relative to the client, that show their colour only once the window is painted:
# for the game the top and the bottom label (Label9 and Label6), for the bare window two corners
# of its plain surface. Xvfb's root pattern is black and white, so neither can show early.
GAME_POINTS = [(421, 13, "C0C000"), (13, 565, "C0FFC0")]
BARE_POINTS = [(5, 5, None), (675, 690, None)]
LIMIT = 1.25


def probe(probe_path, env, points, program):
    arguments = [f"{CLIENT_PLACE[0] + x},{CLIENT_PLACE[1] + y},{rgb}" for x, y, rgb in points]
    result = subprocess.run([probe_path, *arguments, "--", program], env=env,
                            capture_output=True, text=True, timeout=120)
    if result.returncode != 0:
        raise xharness.Failure(f"{os.path.basename(program)}: {result.stderr.strip()}")
    values = dict(field.split("=") for field in result.stdout.split())
    return float(values["painted_ms"]), int(values["maxrss_kib"]) / 1024


def window_colour(env, bare):
    """The colour of a bare Qt window's surface under this Qt, learnt from one run."""
    program = xharness.Program([bare], env, os.devnull)
    try:
        window = xharness.find_window(env, program)
        x, y = xharness.window_geometry(env, window)[:2]
        # The first map may come before the first paint; a few looks settle it.
        for _ in range(50):
            colour = xharness.screenshot(env).pixel(x + 5, y + 5)
            if colour not in ("000000", "FFFFFF"):
                return colour
        raise xharness.Failure("the bare window was not painted")
    finally:
        program.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(os.path.dirname(__file__), "..", "build"))
    parser.add_argument("--rounds", type=int, default=20)
    args = parser.parse_args()
    game = os.path.join(args.build, "irodorin")
    bare = os.path.join(args.build, "bench", "bare_window")
    probe_path = os.path.join(args.build, "bench", "paint_probe")
    for path in (game, bare, probe_path):
        if not os.access(path, os.X_OK):
            sys.exit(f"{path} is missing: cmake --build {args.build} "
                     "--target irodorin bare_window paint_probe")
    xharness.require_tools("Xvfb", "xdotool", "import")

    with xharness.XServer() as server:
        env = server.env()
        surface = window_colour(env, bare)
        bare_points = [(x, y, surface) for x, y, _ in BARE_POINTS]
        runs = {"game": (game, GAME_POINTS), "bare": (bare, bare_points)}
        # One run of each first, so that neither pays alone for cold caches.
        for program, points in runs.values():
            probe(probe_path, env, points, program)

        results = {"game": [], "bare": []}
        for round_number in range(args.rounds):
            order = ("game", "bare") if round_number % 2 == 0 else ("bare", "game")
            for name in order:
                results[name].append(probe(probe_path, env, runs[name][1], runs[name][0]))
            print(f"round {round_number + 1:2}: " + "   ".join(
                f"{name} {results[name][-1][0]:7.1f} ms {results[name][-1][1]:6.1f} MiB"
                for name in ("game", "bare")), flush=True)

    def median(name, field):
        return statistics.median(run[field] for run in results[name])

    def paired_ratio(field):
        return statistics.median(g[field] / b[field]
                                 for g, b in zip(results["game"], results["bare"]))

    print(f"\nmedians over {args.rounds} rounds     game      bare    ratio  (paired)")
    verdicts = []
    for field, title, unit in ((0, "time to painted window", "ms"), (1, "peak resident memory",
                                                                      "MiB")):
        game_median, bare_median = median("game", field), median("bare", field)
        ratio = game_median / bare_median
        verdicts.append(ratio <= LIMIT)
        print(f"{title:24} {game_median:7.1f} {bare_median:7.1f} {unit:3} {ratio:5.2f}"
              f"  ({paired_ratio(field):.2f})")
    print(f"limit {LIMIT}: " + ("within" if all(verdicts) else "EXCEEDED"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
