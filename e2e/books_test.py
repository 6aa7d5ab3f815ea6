#!/usr/bin/env python3
"""Plays books other than the stored five in the real game, in a private X server.

Starts with --book easy, sets the problem, shows the answers, reads their colours off a
screenshot and plays the whole graded problem to its end by clicks. Then starts with a puzzle
file holding a good puzzle and a bad one, sets the bad one (refused, the board unset) and the good
one; opens another file through Ctrl+O and the file dialog; and pastes a puzzle from the
clipboard with Ctrl+V.
"""

import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_args  # noqa: E402
import xharness  # noqa: E402
from xharness import Failure  # noqa: E402
from play_test import (BLOCK_LINE, GREY, MESSAGE_AREA, MISTAKES_BOX, PALETTE,  # noqa: E402
                       SET_PROBLEM_BUTTON, SHOW_ANSWERS_BUTTON, SWATCH_CENTRE, TOP_LINE,
                       GameSession)

CAPTION = "quillmereギャラリー　イロドリン"
NUMBER_BOX = (464, 62)
BACKGROUND = (5, 5)

# The stored problem 1, with exactly one solution, and the stored problem 2.
GOOD = "002430000000596000080070000010204030000000090000000008003010409000000600940700000"
PASTED = "400000501500009000063000400005600000020800130080072000010060000700930020230000004"
MANY_SOLUTIONS = "0" * 81


def cell_centre(i):
    row, column = divmod(i, 9)
    return 44 + 40 * column + 8 * (column // 3), 44 + 40 * row + 8 * (row // 3)


class BooksSession(GameSession):
    def keys(self, *names):
        xharness.xdotool(self.env, "key", "--delay", 5, *names)

    def caption(self):
        return xharness.window_property(self.env, self.window, "_NET_WM_NAME")

    def expect_caption(self, step, pattern, timeout=15.0):
        deadline = time.monotonic() + timeout
        while True:
            found = self.caption()
            if re.fullmatch(pattern, found or ""):
                return found
            if time.monotonic() > deadline:
                self.fail(step, f"caption {found!r} does not match {pattern!r}")
            time.sleep(0.1)

    def type_number(self, number):
        self.click(*NUMBER_BOX)
        self.keys("ctrl+a")
        xharness.xdotool(self.env, "type", "--delay", 5, number)
        self.keys("Return")

    def expect_givens(self, step, givens, timeout=15.0):
        checks = [(f"cell {i}", *cell_centre(i), GREY if d == "0" else PALETTE[int(d) - 1])
                  for i, d in enumerate(givens)]
        return self.expect(step, checks, timeout)


def play_graded(session):
    session.expect_caption("caption of the easy book", re.escape(CAPTION + " ― やさしい"))
    session.click(*SET_PROBLEM_BUTTON)
    shot = session.expect("problem 1 of the easy book is set", [("top block line", *TOP_LINE,
                                                                  BLOCK_LINE)], timeout=30)
    empty = [i for i in range(81) if session.pixel(shot, *cell_centre(i)) == GREY]
    if not 17 <= 81 - len(empty) < 81:
        session.fail("givens", f"{81 - len(empty)} given cells", shot)
    mistakes = session.region(shot, *MISTAKES_BOX)
    start_message = session.region(shot, *MESSAGE_AREA)

    session.click(*SHOW_ANSWERS_BUTTON)
    deadline = time.monotonic() + 10
    while True:
        shot = session.shot()
        answers = [session.pixel(shot, *cell_centre(i)) for i in range(81)]
        if all(colour in PALETTE for colour in answers):
            break
        if time.monotonic() > deadline:
            session.fail("show answers", "not every cell shows a palette colour", shot)
        time.sleep(0.1)
    session.click(*SHOW_ANSWERS_BUTTON)
    session.expect("hide answers", [(f"cell {i}", *cell_centre(i), GREY) for i in empty])

    for k, colour in enumerate(PALETTE):
        cells = [i for i in empty if answers[i] == colour]
        if not cells:
            continue
        session.click(*SWATCH_CENTRE[k])
        for i in cells:
            session.click(*cell_centre(i))
    shot = session.expect("the whole board filled", [(f"cell {i}", *cell_centre(i), answers[i])
                                                      for i in range(81)], timeout=30)
    # No mistake: the one bell is the one that greets a solved board.
    session.expect_bells("solved", 1)
    if session.region(shot, *MISTAKES_BOX) != mistakes:
        session.fail("no mistake", "the mistakes box changed", shot)
    if session.region(session.shot(), *MESSAGE_AREA) == start_message:
        session.fail("solved", "the message still shows the start message")


def play_file(session, other_file):
    session.expect_caption("caption of the file book", re.escape(CAPTION + " ― puzzles.sdm"))
    opened = session.region(session.shot(), *MESSAGE_AREA)
    session.type_number("2")
    session.wait_change("the bad puzzle is refused with a message", MESSAGE_AREA, opened, 15)
    session.sync("refusal")
    shot = session.shot()
    if session.pixel(shot, *TOP_LINE) == BLOCK_LINE:
        session.fail("the bad puzzle", "the board was set", shot)

    session.type_number("1")
    session.expect_givens("the good puzzle is set", GOOD)
    session.expect_caption("caption with the grade",
                           re.escape(CAPTION + " ― puzzles.sdm ― ") + ".+")

    # Ctrl+O, and the file dialog with its name box focused.
    session.click(*BACKGROUND)
    session.keys("ctrl+o")
    dialogs = xharness.run_tool(session.env, "xdotool", "search", "--sync", "--onlyvisible",
                                "--name", "問題集を開く", timeout=30).split()
    if not dialogs:
        session.fail("Ctrl+O", "no file dialog appeared")
    dialog = dialogs[0]
    x, y, width, height = xharness.window_geometry(session.env, dialog)
    xharness.xdotool(session.env, "mousemove", x + width // 2, y + 10)
    xharness.xdotool(session.env, "windowfocus", "--sync", dialog)
    xharness.xdotool(session.env, "type", "--delay", 5, other_file)
    session.keys("Return")
    session.expect_caption("the file from the dialog is the book",
                           re.escape(CAPTION + " ― other.sdm"))

    # The clipboard's puzzle, served by xclip for as long as the X server runs.
    subprocess.run(["xclip", "-selection", "clipboard"], input=f"# pasted\n{PASTED}\n",
                   text=True, env=session.env, check=True, timeout=30)
    # The keyboard back to the game from the closed dialog, and out of the number box, where
    # Ctrl+V pastes text.
    xharness.xdotool(session.env, "windowfocus", "--sync", session.window)
    session.click(*NUMBER_BOX)
    session.keys("Tab", "ctrl+v")
    session.expect_givens("the pasted puzzle is set", PASTED)
    session.expect_caption("caption of the paste", re.escape(CAPTION + " ― 貼り付け ― ") + ".+")


def run(args, name, game_args, play, *extra):
    with xharness.XServer() as server:
        bells = xharness.BellWatch(args.bell_watch, server.env())
        game = xharness.Program([args.game] + game_args, server.env(),
                                os.path.join(args.artifacts, name + ".log"))
        try:
            window = xharness.find_window(server.env(), game)
            session = BooksSession(bells, args.ping_window, name, server, game, window, 1,
                                   args.artifacts)
            play(session, *extra)
            game.check_alive("after the game")
        except Failure as failure:
            print(f"FAILED: {failure}", file=sys.stderr)
            print(f"game output:\n{game.output_tail()}", file=sys.stderr)
            return 1
        finally:
            game.stop()
            bells.stop()
    print(f"{name}: passed")
    return 0


def main():
    args = e2e_args.parse(__doc__, "bell-watch", "ping-window")
    xharness.require_tools("Xvfb", "xdotool", "xprop", "import", "xclip")
    os.makedirs(args.artifacts, exist_ok=True)

    failed = run(args, "books-graded", ["--book", "easy"], play_graded)
    with tempfile.TemporaryDirectory() as folder:
        puzzles = os.path.join(folder, "puzzles.sdm")
        with open(puzzles, "w", encoding="utf-8") as out:
            out.write(f"# one good, one with many solutions\n{GOOD}\n{MANY_SOLUTIONS}\n")
        other = os.path.join(folder, "other.sdm")
        with open(other, "w", encoding="utf-8") as out:
            out.write(f"{PASTED}\n")
        failed |= run(args, "books-file", [puzzles], play_file, other)
    return failed


if __name__ == "__main__":
    sys.exit(main())
