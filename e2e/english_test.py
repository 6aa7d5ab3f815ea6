#!/usr/bin/env python3
"""A whole game in English, from start to completion with a hint at every level, in a private
X server.

The game starts on an English desktop (LC_ALL=en_US.UTF-8): its caption is English and its
window the design's size, in the design's place. Problem 1 is set from the keyboard, a hint is
asked for and taken through its four levels (the marks, the technique named in the message, the
proof, the move, which fills one cell with no mistake), and every other grey cell is then filled
from the keyboard; the last one completes the game with one bell and the completion message.
Screenshots of the hint's third and fourth level and the end are kept in the
artifacts folder to be looked at.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_args  # noqa: E402
import hint_test  # noqa: E402
import xharness  # noqa: E402
from keyboard_test import SOLUTION, KeyboardSession, cell_colour_point, moves_to_fill  # noqa: E402
from play_test import GREY, MESSAGE_AREA, PALETTE  # noqa: E402
from xharness import Failure  # noqa: E402

CAPTION = "quillmere Gallery  Irodorin"
# The client area of the design, in pixels at 96 DPI.
CLIENT_SIZE = (681, 696)


def play(session):
    caption = xharness.window_property(session.env, session.window, "_NET_WM_NAME")
    if caption != CAPTION:
        session.fail("the English caption", f"the caption is {caption!r}, not {CAPTION!r}")
    size = tuple(xharness.window_geometry(session.env, session.window)[2:4])
    if size != CLIENT_SIZE:
        session.fail("the design's size", f"the window is {size}, not {CLIENT_SIZE}")

    # Problem 1 and the hint's four levels, as in Japanese: its marks, its words, its proof and
    # its move, which fills one cell in its right colour with no bell.
    hint_test.play(session)
    shot = session.shot()
    grey = hint_test.grey_cells(session, shot)
    before = session.region(shot, *MESSAGE_AREA)

    # From wherever the hint left the cursor back to the top-left cell, then every grey cell.
    session.keys(*["Up"] * 8, "Home")
    keys = [*["Down"] * (grey[0] // 9), *["Right"] * (grey[0] % 9), *moves_to_fill(grey)]
    while keys:
        chunk, keys = keys[:60], keys[60:]
        session.keys(*chunk)
    session.expect_bells("the last move completes the game", 1)
    session.expect("every cell in its solution colour", [
        (f"cell {cell}", *cell_colour_point(cell), PALETTE[int(SOLUTION[cell]) - 1])
        for cell in range(81)])
    session.wait_change("the completion message", MESSAGE_AREA, before)
    if any(session.pixel(session.shot(), *cell_colour_point(cell)) == GREY for cell in range(81)):
        session.fail("completion", "a grey cell is left")
    session.save_window("end")


def main():
    args = e2e_args.parse(__doc__, "bell-watch", "ping-window")
    xharness.require_tools("Xvfb", "xdotool", "xprop", "import")
    os.makedirs(args.artifacts, exist_ok=True)
    with xharness.XServer() as server:
        env = server.env(LC_ALL="en_US.UTF-8")
        bells = xharness.BellWatch(args.bell_watch, server.env())
        game = xharness.Program([args.game], env, os.path.join(args.artifacts, "english.log"))
        try:
            window = xharness.find_window(server.env(), game)
            session = KeyboardSession(bells, args.ping_window, "english", server, game, window,
                                      1, args.artifacts)
            play(session)
            game.check_alive("after the game")
        except Failure as failure:
            print(f"FAILED: {failure}", file=sys.stderr)
            print(f"game output:\n{game.output_tail()}", file=sys.stderr)
            return 1
        finally:
            game.stop()
            bells.stop()
    print("english: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
