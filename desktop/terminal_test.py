#!/usr/bin/env python3
"""Starts the real game from a plain terminal: with its options, with wrong ones, and where there
is no window system at all. None of these may need a display or end in an abort.

    desktop/terminal_test.py --game build/irodorin --version 1.0.0
"""

import argparse
import os
import signal
import subprocess
import sys
import tempfile
import time

NO_DISPLAY = "irodorin: cannot open a window: no X or Wayland display\n"
HINT = "Try 'irodorin --help' for more information.\n"
# Variables that would lead the game, or Qt, to a window system.
DISPLAY_VARIABLES = ("DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM",
                     "XDG_SESSION_TYPE")


def dead_x_display():
    """An X display number with no server behind it."""
    n = 90
    while os.path.exists(f"/tmp/.X11-unix/X{n}") or os.path.exists(f"/tmp/.X{n}-lock"):
        n += 1
    return f":{n}"


def describe(code):
    return f"signal {signal.Signals(-code).name}" if code < 0 else f"exit status {code}"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--game", required=True)
    parser.add_argument("--version", required=True, help="the project's version")
    args = parser.parse_args()

    base = {k: v for k, v in os.environ.items() if k not in DISPLAY_VARIABLES}
    runtime = tempfile.mkdtemp()
    # (name, arguments, extra environment, exit status, standard output, standard error);
    # a text is compared whole, a list names parts that must each appear.
    help_parts = ["Usage: irodorin [options] [FILE]\n", "  --marks ", "  --no-marks ",
                  "  --book <NAME> ", "  -h, --help ", "  -v, --version ", "  FILE "]
    cases = [
        ("help", ["--help"], {}, 0, help_parts, ""),
        ("help, short", ["-h"], {}, 0, help_parts, ""),
        ("help with an option of the game", ["--marks", "--help"], {}, 0, help_parts, ""),
        ("version", ["--version"], {}, 0, f"irodorin {args.version}\n", ""),
        ("version, short", ["-v"], {}, 0, f"irodorin {args.version}\n", ""),
        ("unknown option", ["--bogus"], {}, 2, "", ["bogus", "\n" + HINT]),
        ("both marks options", ["--marks", "--no-marks"], {}, 2, "",
         ["--marks", "--no-marks", "\n" + HINT]),
        ("a second argument that is no option", ["5", "6"], {}, 2, "", ["'6'", "\n" + HINT]),
        ("a book that is none", ["--book", "nightmare"], {}, 2, "", ["'nightmare'", "\n" + HINT]),
        ("no display, with a file", ["puzzles.sdm"], {}, 1, "", NO_DISPLAY),
        ("no display", [], {}, 1, "", NO_DISPLAY),
        ("no display, with an option of the game", ["--no-marks"], {}, 1, "", NO_DISPLAY),
        ("an X display without a server", [], {"DISPLAY": dead_x_display()}, 1, "", NO_DISPLAY),
        ("Qt's -display naming an X display without a server",
         ["-display", dead_x_display()], {}, 1, "", NO_DISPLAY),
        ("a Wayland display without a compositor", [],
         {"WAYLAND_DISPLAY": "wayland-none", "XDG_RUNTIME_DIR": runtime}, 1, "", NO_DISPLAY),
        ("X11 asked for, with no X display", ["-platform", "xcb"], {}, 1, "", NO_DISPLAY),
    ]

    failures = []
    for name, arguments, extra, status, stdout, stderr in cases:
        env = dict(base, **extra)
        result = subprocess.run([args.game, *arguments], env=env, capture_output=True,
                                text=True, timeout=60)
        problems = []
        if result.returncode != status:
            problems.append(f"expected exit status {status}, found {describe(result.returncode)}")
        for stream, want, found in (("output", stdout, result.stdout),
                                    ("error output", stderr, result.stderr)):
            if isinstance(want, list):
                missing = [part for part in want if part not in found]
                if missing:
                    problems.append(f"{stream} lacks {missing}")
            elif found != want:
                problems.append(f"{stream}: expected {want!r}")
        if "Reinstalling" in result.stderr:
            problems.append("Qt's abort message reached the terminal")
        if result.stderr.count("\n") > 2:
            problems.append("more than the one line and the hint on the error output")
        if problems:
            failures.append(f"{name} ({' '.join(arguments)}): " + "; ".join(problems)
                            + f"\n    output: {result.stdout!r}\n    error output: {result.stderr!r}")

    # Qt's own options pass through to Qt: on its offscreen platform the game starts and runs
    # until it is stopped.
    qt_options = ["-platform", "offscreen", "-reverse", "-style", "windows", "--marks"]
    game = subprocess.Popen([args.game, *qt_options], env=base, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, text=True)
    time.sleep(1.5)
    if game.poll() is not None:
        failures.append(f"Qt's options ({' '.join(qt_options)}): the game ended with "
                        f"{describe(game.returncode)}: {game.stdout.read()!r}")
    else:
        game.terminate()
        game.wait()
    os.rmdir(runtime)

    for failure in failures:
        print(f"FAILED: {failure}", file=sys.stderr)
    total = len(cases) + 1
    print(f"{total - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
