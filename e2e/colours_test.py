#!/usr/bin/env python3
"""Chooses 「色の組」 → 「見分けやすい色」 in the real game from its menu, and measures the
swatches read off a screenshot: every pair stays apart under normal vision and the three
simulated colour-vision deficiencies. The choice holds over a restart, and 「デザインの色」 brings
back the design's colours exactly.

The measure is the game's own, run by colour_check on the pixels the X server shows.
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_args  # noqa: E402
import xharness  # noqa: E402
from xharness import Failure  # noqa: E402
from play_test import (GREY, PALETTE, SELECTED_SWATCH_CENTRE, SWATCH_CENTRE,  # noqa: E402
                       TITLE_LABEL, GameSession)

DISTINCT = ["970000", "0000FF", "FFF529", "1E6C55", "A881FF", "5C3A67", "67A481", "ADFFC9",
            "DB6917"]
# Where a right-click opens the game's menu: the window's own background.
MENU_PLACE = (150, 430)
# Apart, as the model measures it.
APART = 15.0


def choose_set(session, keys):
    """Opens the menu and walks to 「色の組」, above 「言語」 and the hint, which is greyed and
    passed over while no game is under way."""
    session.click(*MENU_PLACE, button=3)
    session.sync("menu open")
    for key in ["Up", "Up", "Right"] + keys + ["Return"]:
        xharness.xdotool(session.env, "key", key)
        session.sync(f"key {key}")


def swatches(session, step, colours):
    return session.expect(step, [(f"swatch {k}", *SWATCH_CENTRE[k], colours[k])
                                 for k in range(9)], timeout=15)


def measure(session, colour_check, shot):
    found = [session.pixel(shot, *SWATCH_CENTRE[k]) for k in range(9)]
    result = subprocess.run([colour_check, *found], capture_output=True, text=True, timeout=30)
    if result.returncode != 0:
        raise Failure(f"colour_check failed: {result.stderr}")
    for line in result.stdout.splitlines():
        vision, distance, first, second = line.split()
        if float(distance) < APART:
            session.fail("measure", f"under {vision} vision {first} and {second} are only "
                         f"{distance} apart, read off the screen", shot)
    return result.stdout


def start(server, args, name):
    game = xharness.Program([args.game], server.env(), os.path.join(args.artifacts, name + ".log"))
    window = xharness.find_window(server.env(), game)
    session = GameSession(None, args.ping_window, name, server, game, window, 1, args.artifacts)
    session.expect("painted", [("Label9's background", *TITLE_LABEL, "C0C000")], timeout=15)
    return game, session


def main():
    args = e2e_args.parse(__doc__, "ping-window", "colour-check")
    xharness.require_tools("Xvfb", "xdotool", "import")
    os.makedirs(args.artifacts, exist_ok=True)

    with xharness.XServer() as server:
        game = None
        try:
            game, session = start(server, args, "colours")
            swatches(session, "the design's colours", PALETTE)
            choose_set(session, ["Down"])
            shot = swatches(session, "distinct colours", DISTINCT)
            # No colour chosen yet: the empty grey, with a black dash across its middle.
            x, y = SELECTED_SWATCH_CENTRE
            session.expect("selected swatch", [("dash", x, y, "000000"),
                                               ("grey", x, y - 8, GREY)])
            print(measure(session, args.colour_check, shot), end="")
            game.stop()

            game, session = start(server, args, "colours-again")
            swatches(session, "distinct colours remembered", DISTINCT)
            choose_set(session, [])
            swatches(session, "the design's colours again", PALETTE)
            session.expect("selected swatch as designed",
                           [("start colour", *SELECTED_SWATCH_CENTRE, "00C000")])
            game.check_alive("at the end")
        except Failure as failure:
            print(f"FAILED: {failure}", file=sys.stderr)
            if game is not None:
                print(f"game output:\n{game.output_tail()}", file=sys.stderr)
            return 1
        finally:
            if game is not None:
                game.stop()
    print("colours: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
