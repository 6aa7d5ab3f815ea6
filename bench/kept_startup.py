#!/usr/bin/env python3
"""Start-up cost of keeping: the game with no saved game, with one, and an earlier build.

Runs in a private X server, in rotating order each round: the game as a new player finds it
(only a stat() of the saved game's place), the game with a saved game waiting (read and checked
at start, the hint shown), and, given --before, an earlier build of the game. Prints the medians
of the time to the painted window, the processor time and the peak memory, and the ratios within
each round to the game with no saved game.

    cmake --build build --target irodorin paint_probe
    bench/kept_startup.py --build build --rounds 30 [--before OTHER_BUILD/irodorin]
"""

import argparse
import os
import shutil
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import xharness  # noqa: E402
from startup import LABEL_POINTS, MEASURES, probe  # noqa: E402

SAVED_GAME = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fuzz",
                          "kept_corpus", "saved_game_standard")


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(os.path.dirname(__file__), "..", "build"))
    parser.add_argument("--rounds", type=int, default=20)
    parser.add_argument("--before", help="an earlier build of the game, to compare with")
    args = parser.parse_args()
    game = os.path.join(args.build, "irodorin")
    probe_path = os.path.join(args.build, "bench", "paint_probe")
    xharness.require_tools("Xvfb", "xdotool", "import")

    programs = {"none saved": game, "one saved": game}
    if args.before:
        programs["before"] = args.before
    names = list(programs)
    results = {name: [] for name in names}
    with xharness.XServer() as server:
        envs = {name: server.env() for name in names}
        state = envs["one saved"]["XDG_STATE_HOME"]
        folder = os.path.join(state, "com.example.Irodorin")
        os.makedirs(folder)
        for round_number in range(-1, args.rounds):
            shift = max(round_number, 0) % len(names)
            for name in names[shift:] + names[:shift]:
                # The game keeps what it read until a move replaces it; a fresh copy each start.
                shutil.copy(SAVED_GAME, os.path.join(folder, "game.json"))
                result = probe(probe_path, envs[name], LABEL_POINTS, programs[name])
                if round_number >= 0:
                    results[name].append(result)
    print(f"medians over {args.rounds} rounds, and paired ratios to 'none saved':")
    for field, (title, unit) in enumerate(MEASURES):
        line = f"{title:24}"
        for name in names:
            median = statistics.median(run[field] for run in results[name])
            paired = statistics.median(run[field] / base[field] for run, base in
                                       zip(results[name], results["none saved"]))
            line += f"  {name}: {median:7.1f} {unit} ({paired:.3f})"
        print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
