#!/usr/bin/env python3
"""Start-up benchmark of the two languages: the game in Japanese and in English, side by side.

Runs the game in turn (the order alternating every round) in a private X server, once on a
desktop that names no language (C.UTF-8: Japanese, which loads no catalogue of its own) and once
on an English one (en_US.UTF-8: the compiled-in English catalogue is loaded before the first
widget), and measures with paint_probe the time to the painted window, the processor time and
the peak resident memory. English should start within 5 % of Japanese.

    cmake --build build --target irodorin paint_probe
    bench/language_startup.py --build build --rounds 20
"""

import argparse
import os
import statistics
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import startup  # noqa: E402
import xharness  # noqa: E402

LIMIT = 1.05
LOCALES = {"japanese": "C.UTF-8", "english": "en_US.UTF-8"}


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(os.path.dirname(__file__), "..", "build"))
    parser.add_argument("--rounds", type=int, default=20)
    args = parser.parse_args()
    game = os.path.join(args.build, "irodorin")
    probe_path = os.path.join(args.build, "bench", "paint_probe")
    for path in (game, probe_path):
        if not os.access(path, os.X_OK):
            sys.exit(f"{path} is missing: cmake --build {args.build} --target irodorin paint_probe")
    xharness.require_tools("Xvfb", "xdotool", "import")

    names = list(LOCALES)
    results = {name: [] for name in names}
    with xharness.XServer() as server:
        envs = {name: server.env(LC_ALL=locale) for name, locale in LOCALES.items()}
        # The coloured labels are where the design puts them in either language.
        for name in names:
            startup.probe(probe_path, envs[name], startup.LABEL_POINTS, game)
        for round_number in range(args.rounds):
            order = names if round_number % 2 == 0 else names[::-1]
            for name in order:
                results[name].append(
                    startup.probe(probe_path, envs[name], startup.LABEL_POINTS, game))
            print(f"round {round_number + 1:2}: " + "   ".join(
                f"{name} {results[name][-1][0]:6.1f} ms ({results[name][-1][1]:5.1f} cpu) "
                f"{results[name][-1][2]:4.1f} MiB" for name in names), flush=True)

    print(f"\n{f'medians over {args.rounds} rounds':24} {'japanese':>9} {'english':>9}"
          "   english/japanese  (paired)")
    verdicts = []
    for field, (title, unit) in enumerate(startup.MEASURES):
        median = {name: statistics.median(run[field] for run in results[name]) for name in names}
        ratio = median["english"] / median["japanese"]
        # The ratio within each round cancels the drift of a shared machine over the run.
        paired = statistics.median(english[field] / japanese[field] for english, japanese
                                   in zip(results["english"], results["japanese"]))
        if title in startup.LIMITED:
            verdicts.append(paired <= LIMIT)
        print(f"{title:24} {median['japanese']:9.1f} {median['english']:9.1f} {unit:3}"
              f"   {ratio:5.3f}            ({paired:.3f})")
    print(f"English within {LIMIT} times Japanese in time and memory (paired): "
          + ("yes" if all(verdicts) else "NO"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
