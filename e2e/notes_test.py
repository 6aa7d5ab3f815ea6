#!/usr/bin/env python3
"""Writes candidate notes in the real game and reads them back off screenshots.

In a private X server, at scale 1 and then at scale 2: nine notes written by right-clicks in one
cell, each colour's dot found in its own ninth, with not one bell for a note of a wrong colour;
then with number marks on, each dot holding its number's ink. At scale 1 also: a mistake leaves
the notes, a right move cleans its colour's notes from its row, column and block; and after the
window is closed, a new start and Ctrl+R bring the notes back as they were.
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_args  # noqa: E402
import xharness  # noqa: E402
from play_test import GREY, PALETTE, SET_PROBLEM_BUTTON, SWATCH_CENTRE, GameSession  # noqa: E402
from xharness import Failure  # noqa: E402

# The ink of each colour's number: black or white, whichever contrasts more.
INK = ["000000", "FFFFFF", "000000", "FFFFFF", "000000", "FFFFFF", "000000", "000000", "000000"]
BOARD = (16, 16, 393, 393)


def distance(a, b):
    return sum(abs(int(a[i:i + 2], 16) - int(b[i:i + 2], 16)) for i in (0, 2, 4))


def cell_origin(cell):
    """The top left of a cell's grey face (inside its border), in client pixels."""
    row, column = divmod(cell, 9)
    return 25 + 40 * column + 8 * (column // 3), 25 + 40 * row + 8 * (row // 3)


def slot_centre(cell, digit):
    """The centre of the ninth of the cell's 39-pixel face that belongs to colour `digit`."""
    left, top = cell_origin(cell)
    row, column = divmod(digit - 1, 3)
    return left + 6 + 13 * column, top + 6 + 13 * row


class NotesSession(GameSession):
    """The game's window, its bell heard, with notes written and their numbers read."""

    def keys(self, *names):
        xharness.xdotool(self.env, "windowfocus", "--sync", self.window, "key", "--delay", 5,
                         *names)
        self.sync("keys " + " ".join(names))

    def note(self, cell, digit):
        self.click(*SWATCH_CENTRE[digit - 1])
        self.click(*cell_origin(cell), button=3)

    def expect_numbers(self, step, cell, timeout=10.0):
        """Each dot holds ink of its number's colour, and its own colour round it."""
        deadline = time.monotonic() + timeout
        while True:
            shot = self.shot()
            wrong = [fault for digit in range(1, 10)
                     if (fault := self.number_fault(shot, cell, digit))]
            if not wrong:
                return
            if time.monotonic() > deadline:
                self.fail(step, "\n".join(wrong), shot)
            time.sleep(0.1)

    def number_fault(self, shot, cell, digit):
        x, y = self.screen_point(*slot_centre(cell, digit))
        reach = 5 * self.scale
        ink = dot = 0
        for dy in range(-reach, reach + 1):
            for dx in range(-reach, reach + 1):
                colour = shot.pixel(x + dx, y + dy)
                dot += colour == PALETTE[digit - 1]
                # Antialiasing leaves few pixels of pure ink at scale 1: count those nearer the
                # ink than the dot's colour.
                ink += distance(colour, INK[digit - 1]) < distance(colour, PALETTE[digit - 1])
        if ink < 8 * self.scale ** 2:
            return f"no number in the dot of colour {digit} ({ink} pixels of ink)"
        if dot < 20 * self.scale ** 2:
            return f"no dot of colour {digit} ({dot} pixels of its colour)"
        return None


def start(args, server, env, scale, name, bells):
    game = xharness.Program([args.game], env, os.path.join(args.artifacts, name + ".log"))
    window = xharness.find_window(server.env(), game)
    session = NotesSession(bells, args.ping_window, name, server, game, window, scale,
                           args.artifacts)
    session.sync("start")
    return game, session


def nine_notes(session):
    session.click(*SET_PROBLEM_BUTTON)
    session.expect("problem 1", [("cell 0", *slot_centre(0, 5), GREY)])
    for digit in range(1, 10):
        session.note(0, digit)
    # Every note but 茶 6 is a wrong colour for cell 0; none is judged.
    session.expect_bells("nine notes", 0)
    session.expect("nine dots", [(f"dot {digit}", *slot_centre(0, digit), PALETTE[digit - 1])
                                 for digit in range(1, 10)])
    session.expect("the cell's rim stays grey", [("rim", *cell_origin(0), GREY)])
    session.keys("ctrl+m")
    session.expect_numbers("numbers in the dots", 0)
    session.keys("ctrl+m")
    session.expect("marks off", [(f"dot {digit}", *slot_centre(0, digit), PALETTE[digit - 1])
                                 for digit in range(1, 10)])


def cleaning_and_keeping(args, server, bells):
    env = server.env()
    game, session = start(args, server, env, 1, "notes-keep", bells)
    try:
        session.click(*SET_PROBLEM_BUTTON)
        session.sync("problem 1")
        # 水色 5 is the answer of cell 40; 41 and 36 share its row, 67 its column, 50 its block;
        # 80 shares none.
        for cell in (40, 41, 36, 67, 50, 80):
            session.note(cell, 5)
        session.click(*cell_origin(41))  # a mistake: 水色 on a 黄緑 cell
        session.expect_bells("a mistake", 1)
        session.expect("a mistake cleans nothing",
                       [(f"cell {cell}", *slot_centre(cell, 5), "00FFFF")
                        for cell in (41, 36, 67, 50, 80)])
        session.click(*cell_origin(40))
        session.expect("a right move cleans its row, column and block",
                       [(f"cell {cell}", *slot_centre(cell, 5), GREY)
                        for cell in (41, 36, 67, 50)] +
                       [("cell 80", *slot_centre(80, 5), "00FFFF"),
                        ("cell 40", *slot_centre(40, 5), "00FFFF")])
        for digit in (1, 9):
            session.note(0, digit)
        session.sync("notes in cell 0")
        board = session.region(session.shot(), *BOARD)
        subprocess.run([args.close_window, session.window], env=env, check=True, timeout=30)
        if game.process.wait(15) != 0:
            raise Failure("closing the window did not end the game cleanly")
    finally:
        game.stop()

    game, session = start(args, server, env, 1, "notes-restored", bells)
    try:
        session.keys("ctrl+r")
        session.keys("Pause")
        session.expect("Ctrl+R brings the notes back",
                       [("cell 0 red", *slot_centre(0, 1), "FF0000"),
                        ("cell 0 orange", *slot_centre(0, 9), "FF8000"),
                        ("cell 80", *slot_centre(80, 5), "00FFFF")])
        if session.region(session.shot(), *BOARD) != board:
            session.fail("restored board", "the board differs from before the close")
    finally:
        game.stop()


def main():
    args = e2e_args.parse(__doc__, "bell-watch", "ping-window", "close-window")
    xharness.require_tools("Xvfb", "xdotool", "xprop", "import")
    os.makedirs(args.artifacts, exist_ok=True)

    with xharness.XServer(2048, 1700) as server:
        bells = xharness.BellWatch(args.bell_watch, server.env())
        try:
            for scale in (1, 2):
                env = server.env()
                if scale != 1:
                    env["QT_SCALE_FACTOR"] = str(scale)
                game, session = start(args, server, env, scale, f"notes-scale{scale}", bells)
                try:
                    nine_notes(session)
                finally:
                    game.stop()
                # Each game's bells are counted from nought.
                bells.stop()
                bells = xharness.BellWatch(args.bell_watch, server.env())
            cleaning_and_keeping(args, server, bells)
        except Failure as failure:
            print(f"FAILED: {failure}", file=sys.stderr)
            return 1
        finally:
            bells.stop()
    print("notes: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
