#!/usr/bin/env python3
"""Plays the four levels of a hint on problem 1 from the keyboard, in a private X server.

Sets the problem, tabs to the board and presses H: the hint's magenta marks appear on the
board, the next two presses change the board and the message, and the fourth fills one more
grey cell in its right colour with no bell (no mistake). Esc takes the marks away. Screenshots
of the window at level 3 and 4 are kept in the artifacts folder to be looked at.
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_args  # noqa: E402
import xharness  # noqa: E402
from keyboard_test import GIVENS, SOLUTION, KeyboardSession, cell_colour_point  # noqa: E402
from play_test import GREY, MESSAGE_AREA, PALETTE  # noqa: E402
from xharness import Failure  # noqa: E402

BOARD_AREA = (16, 16, 393, 393)
HINT_INK = bytes.fromhex("FF00FF")


def has_hint_ink(session, shot):
    board = session.region(shot, *BOARD_AREA)
    return any(board[i:i + 3] == HINT_INK for i in range(0, len(board), 3))


def wait_ink(session, step, shown, timeout=10.0):
    deadline = time.monotonic() + timeout
    while True:
        shot = session.shot()
        if has_hint_ink(session, shot) == shown:
            return shot
        if time.monotonic() > deadline:
            session.fail(step, "the hint's marks are " + ("missing" if shown else "still there"),
                         shot)
        time.sleep(0.1)


def grey_cells(session, shot):
    return [cell for cell in range(81)
            if session.pixel(shot, *cell_colour_point(cell)) == GREY]


def play(session):
    xharness.xdotool(session.env, "windowfocus", "--sync", session.window)
    session.keys("ctrl+a", "1", "Return")
    shot = session.expect("Enter sets problem 1", [("grey cell 0", *cell_colour_point(0), GREY)],
                          timeout=15)
    grey = [cell for cell in range(81) if GIVENS[cell] == "0"]
    if grey_cells(session, shot) != grey:
        session.fail("problem 1", "the grey cells are not those of problem 1", shot)
    session.keys(*["Tab"] * 5)

    session.keys("h")
    shot = wait_ink(session, "level 1 marks where to look", True)
    board = session.region(shot, *BOARD_AREA)
    message = session.region(shot, *MESSAGE_AREA)
    session.keys("h")
    message = session.wait_change("level 2 names the technique", MESSAGE_AREA, message)
    session.keys("h")
    board = session.wait_change("level 3 marks the proof", BOARD_AREA, board)
    session.save_window("level3")
    session.keys("h")
    deadline = time.monotonic() + 10
    while True:
        shot = session.shot()
        left = grey_cells(session, shot)
        if len(left) == len(grey) - 1:
            break
        if time.monotonic() > deadline:
            session.fail("level 4 fills one cell", f"{len(grey) - len(left)} cells filled", shot)
        time.sleep(0.1)
    filled = (set(grey) - set(left)).pop()
    session.expect("the cell filled in its right colour", [
        (f"cell {filled}", *cell_colour_point(filled), PALETTE[int(SOLUTION[filled]) - 1])])
    session.expect_bells("no mistake", 0)
    session.save_window("level4")

    session.keys("Escape")
    wait_ink(session, "Esc takes the marks away", False)


def main():
    args = e2e_args.parse(__doc__, "bell-watch", "ping-window")
    xharness.require_tools("Xvfb", "xdotool", "import")
    os.makedirs(args.artifacts, exist_ok=True)
    with xharness.XServer() as server:
        env = server.env()
        bells = xharness.BellWatch(args.bell_watch, server.env())
        game = xharness.Program([args.game], env, os.path.join(args.artifacts, "hint.log"))
        try:
            window = xharness.find_window(server.env(), game)
            session = KeyboardSession(bells, args.ping_window, "hint", server, game, window, 1,
                                      args.artifacts)
            play(session)
            game.check_alive("after the hint")
        except Failure as failure:
            print(f"FAILED: {failure}", file=sys.stderr)
            print(f"game output:\n{game.output_tail()}", file=sys.stderr)
            return 1
        finally:
            game.stop()
            bells.stop()
    print("hint: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
