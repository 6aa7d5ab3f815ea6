#!/usr/bin/env python3
"""Start-up benchmark: the game, with and without number marks, against a bare Qt window.

Runs the programs in turn in a private X server (the order rotates every round) and measures,
with paint_probe, the time from starting a program to its painted window on the screen, the
processor time it used and its peak resident memory. Prints the medians and the ratios to the
bare window; the game should stay within 1.25 times the bare window in time and in memory.

A second yardstick, the text window, is the bare window showing one Japanese word in the game's
face: the share of the game's cost that any window with Japanese text pays.

The game runs twice each round: as a new player finds it, and with number marks on, as saved
in the private config folder that its settings are read from; marks should cost no more than
5 % of the time and memory of the game without them.

    cmake --build build --target irodorin bare_window text_window paint_probe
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
# Client pixels that show their colour only once the window is painted: the backgrounds of the
# top and the bottom label (Label9 and Label6), which the text window copies, and for the bare
# window two corners of its plain surface. Xvfb's root pattern is black and white, so none of
# them can show early.
LABEL_POINTS = [(421, 13, "C0C000"), (13, 565, "C0FFC0")]
SURFACE_POINTS = [(5, 5), (675, 690)]
LIMIT = 1.25
MARKS_LIMIT = 1.05
MEASURES = (("time to painted window", "ms"), ("processor time", "ms"),
            ("peak resident memory", "MiB"))
LIMITED = ("time to painted window", "peak resident memory")


def probe(probe_path, env, points, program):
    """(painted ms, processor ms, peak MiB) of one start of the program."""
    arguments = [f"{CLIENT_PLACE[0] + x},{CLIENT_PLACE[1] + y},{rgb}" for x, y, rgb in points]
    result = subprocess.run([probe_path, *arguments, "--", program], env=env,
                            capture_output=True, text=True, timeout=120)
    if result.returncode != 0:
        raise xharness.Failure(f"{os.path.basename(program)}: {result.stderr.strip()}")
    values = dict(field.split("=") for field in result.stdout.split())
    return float(values["painted_ms"]), float(values["cpu_ms"]), int(values["maxrss_kib"]) / 1024


def window_colour(env, bare):
    """The colour of a bare Qt window's surface under this Qt and style, learnt from one run."""
    program = xharness.Program([bare], env, os.devnull)
    try:
        window = xharness.find_window(env, program)
        x, y = xharness.window_geometry(env, window)[:2]
        # The window may be mapped before it is painted; until then it shows the root pattern.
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
    parser.add_argument("--game", help="the game's binary, if not the build's")
    args = parser.parse_args()
    paths = {
        "game": args.game or os.path.join(args.build, "irodorin"),
        "bare": os.path.join(args.build, "bench", "bare_window"),
        "text": os.path.join(args.build, "bench", "text_window"),
    }
    probe_path = os.path.join(args.build, "bench", "paint_probe")
    for path in [*paths.values(), probe_path]:
        if not os.access(path, os.X_OK):
            sys.exit(f"{path} is missing: cmake --build {args.build} "
                     "--target irodorin bare_window text_window paint_probe")
    xharness.require_tools("Xvfb", "xdotool", "import")

    paths["marks"] = paths["game"]
    names = ["game", "marks", "text", "bare"]
    results = {name: [] for name in names}
    with xharness.XServer() as server:
        env = server.env()
        # The game reads its settings from the server's private config folder, empty for the
        # plain game; the marks run has a folder of its own that holds marks=true.
        marks_config = os.path.join(server.config_home, "marks")
        os.makedirs(os.path.join(marks_config, "com.example"))
        with open(os.path.join(marks_config, "com.example", "Irodorin.conf"), "w") as settings:
            settings.write("[General]\nmarks=true\n")
        envs = {name: env for name in names}
        envs["marks"] = server.env(XDG_CONFIG_HOME=marks_config)
        surface = window_colour(env, paths["bare"])
        points = {"game": LABEL_POINTS, "marks": LABEL_POINTS, "text": LABEL_POINTS,
                  "bare": [(x, y, surface) for x, y in SURFACE_POINTS]}
        # One run of each first, so that none pays alone for cold caches.
        for name in names:
            probe(probe_path, envs[name], points[name], paths[name])
        for round_number in range(args.rounds):
            shift = round_number % len(names)
            for name in names[shift:] + names[:shift]:
                results[name].append(probe(probe_path, envs[name], points[name], paths[name]))
            print(f"round {round_number + 1:2}: " + "   ".join(
                f"{name} {results[name][-1][0]:6.1f} ms ({results[name][-1][1]:5.1f} cpu) "
                f"{results[name][-1][2]:4.1f} MiB" for name in names), flush=True)

    print(f"\n{f'medians over {args.rounds} rounds':24} {'game':>7} {'marks':>7} {'text':>7} "
          f"{'bare':>7}      game/bare  text/bare  (paired game/bare)  marks/game  (paired)")
    verdicts = []
    marks_verdicts = []
    for field, (title, unit) in enumerate(MEASURES):
        median = {name: statistics.median(run[field] for run in results[name]) for name in names}
        ratio = median["game"] / median["bare"]
        paired = statistics.median(game[field] / bare[field]
                                   for game, bare in zip(results["game"], results["bare"]))
        marks_ratio = median["marks"] / median["game"]
        marks_paired = statistics.median(marks[field] / game[field]
                                         for marks, game in zip(results["marks"], results["game"]))
        if title in LIMITED:
            verdicts.append(ratio <= LIMIT)
            # The same program twice: the ratio within each round cancels the drift of a shared
            # machine over the run, which the medians' ratio keeps.
            marks_verdicts.append(marks_paired <= MARKS_LIMIT)
        print(f"{title:24} {median['game']:7.1f} {median['marks']:7.1f} {median['text']:7.1f} "
              f"{median['bare']:7.1f} {unit:3}  {ratio:5.2f}      "
              f"{median['text'] / median['bare']:5.2f}      ({paired:.2f})"
              f"              {marks_ratio:5.3f}      ({marks_paired:.3f})")
    print(f"game within {LIMIT} times the bare window in time and memory: "
          + ("yes" if all(verdicts) else "NO"))
    print(f"game with marks within {MARKS_LIMIT} times the game in time and memory (paired): "
          + ("yes" if all(marks_verdicts) else "NO"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
