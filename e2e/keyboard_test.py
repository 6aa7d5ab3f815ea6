#!/usr/bin/env python3
"""Plays a whole game of problem 1 from the keyboard alone, in a private X server.

Sets the problem with Enter in the number box, tabs to the board, pauses and resumes, makes one
wrong move (heard as the X bell) and then fills every grey cell with the digit keys and Space,
moving with the arrows, Home and Down. Checks the cursor, the pause cover, every filled cell and
the completion message on screenshots, and that the bell rang only for the mistake and at the
end. With --scale 2 the same game runs under QT_SCALE_FACTOR=2. A screenshot of the window at the
end is kept in the artifacts folder to be looked at.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_args  # noqa: E402
import xharness  # noqa: E402
from play_test import (BARE_SURFACE, BLOCK_LINE, CLIENT_SIZE, GREY, MESSAGE_AREA,  # noqa: E402
                       MISTAKES_BOX, PALETTE, TITLE_LABEL, GameSession)
from xharness import Failure  # noqa: E402

# What the game is started with besides the program itself: a keyboard player who cannot tell
# some colours apart, so every check below must hold with the number marks drawn.
GAME_ARGS = ["--marks"]

# Problem 1, row by row: the digit of each cell, and 0 where the cell starts grey.
SOLUTION = ("692438157" "174596382" "385172964" "519284736" "468357291"
            "237961548" "823615479" "751849623" "946723815")
GIVENS = ("002430000" "000596000" "080070000" "010204030" "000000090"
          "000000008" "003010409" "000000600" "940700000")
WINDOW_AREA = (0, 0) + CLIENT_SIZE


def cell_left_top(cell):
    row, column = divmod(cell, 9)
    return 24 + 40 * column + 8 * (column // 3), 24 + 40 * row + 8 * (row // 3)


def cell_colour_point(cell):
    """A point of the cell's own colour: clear of the cursor's rings and of anything centred."""
    left, top = cell_left_top(cell)
    return left + 7, top + 7


def cursor_checks(cell, inside):
    """The cursor's rings across the cell's middle row: black, then white, then the cell."""
    left, top = cell_left_top(cell)
    return [(f"cursor's black ring on cell {cell}", left + 1, top + 20, "000000"),
            (f"cursor's white ring on cell {cell}", left + 3, top + 20, "FFFFFF"),
            (f"cell {cell} inside the cursor", left + 5, top + 20, inside)]


def moves_to_fill(cells):
    """Keys that fill the given grey cells in order, moving from the cursor on the first one."""
    keys = []
    at = cells[0]
    for cell in cells:
        row, column = divmod(at, 9)
        target_row, target_column = divmod(cell, 9)
        keys += ["Down"] * (target_row - row)
        if target_row != row:
            keys.append("Home")
            column = 0
        keys += ["Right"] * (target_column - column)
        keys += [SOLUTION[cell], "space"]
        at = cell
    return keys


def play(session):
    shot = session.expect("start", [("Label9's background", *TITLE_LABEL, "C0C000")], timeout=15)
    surface = session.pixel(shot, *BARE_SURFACE)
    # Keys go to the window with the X input focus; without a window manager, give it.
    xharness.xdotool(session.env, "windowfocus", "--sync", session.window)

    # The number box has the focus at start.
    session.keys("ctrl+a", "1", "Return")
    shot = session.expect("Enter in the number box sets problem 1", [
        ("grey cell 0", *cell_colour_point(0), GREY),
        ("given cell 2", *cell_colour_point(2), PALETTE[1]),
        ("top block line", 100, 20, BLOCK_LINE),
    ])
    start_message = session.region(shot, *MESSAGE_AREA)
    mistakes_zero = session.region(shot, *MISTAKES_BOX)
    # The marks asked for on the command line: white ink on the blue of given cell 2 (blue is
    # 2), none on the grey of cell 0.
    for cell, ink, marked in ((2, "FFFFFF", True), (0, "FFFFFF", False), (0, "000000", False)):
        left, top = cell_left_top(cell)
        middle = session.region(shot, left + 12, top + 10, 17, 21)
        colours = {middle[i:i + 3] for i in range(0, len(middle), 3)}
        if (bytes.fromhex(ink) in colours) != marked:
            session.fail("number marks",
                         f"cell {cell}: {ink} ink {'missing' if marked else 'found'}", shot)

    # ▲, ▼, 問題セット, 解答を見る, then the board, where the cursor shows on cell 0.
    session.keys(*["Tab"] * 5)
    session.expect("Tab to the board shows the cursor", cursor_checks(0, GREY))

    session.keys("p")
    session.expect("P covers the board", [
        ("cell 0 under the cover", *cell_colour_point(0), surface),
        ("cell 2 under the cover", *cell_colour_point(2), surface),
        ("top block line under the cover", 100, 20, surface),
    ])
    session.save_window("pause")
    session.keys("space", "Right", "3")  # nothing while paused
    session.keys("Pause")
    session.expect("the Pause key uncovers the board", cursor_checks(0, GREY) + [
        ("given cell 2", *cell_colour_point(2), PALETTE[1]),
    ])
    session.expect_bells("keys while paused", 0)

    # Cell 0 is maroon (6): red is a mistake.
    session.keys("1", "space")
    session.expect_bells("a wrong key move", 1)
    session.expect("a wrong key move leaves cell 0 grey", [("cell 0", *cell_colour_point(0), GREY)])
    session.wait_change("a wrong key move counts", MISTAKES_BOX, mistakes_zero)

    grey = [cell for cell in range(81) if GIVENS[cell] == "0"]
    keys = moves_to_fill(grey)
    # Every move but the last, in chains of keys that xdotool sends in one go; then the last.
    last_move = keys[-2:]
    keys = keys[:-2]
    while keys:
        chunk, keys = keys[:60], keys[60:]
        session.keys(*chunk)
    session.expect_bells("every move but the last, all right", 1)
    session.expect("every cell but the last filled", [
        (f"cell {cell}", *cell_colour_point(cell), PALETTE[int(SOLUTION[cell]) - 1])
        for cell in grey[:-1]] + [("the last grey cell", *cell_colour_point(grey[-1]), GREY)])
    session.keys(*last_move)
    session.expect_bells("the last move completes the game", 2)
    shot = session.expect("every cell in its solution colour", [
        (f"cell {cell}", *cell_colour_point(cell), PALETTE[int(SOLUTION[cell]) - 1])
        for cell in range(81)])
    if session.region(shot, *MESSAGE_AREA) == start_message:
        session.fail("completion message", "the message label still shows the start message",
                     shot)
    session.wait_change("the completion message", MESSAGE_AREA, start_message)
    session.save_window("end")


class KeyboardSession(GameSession):
    """A game session that also types, and keeps pictures of the window to look at."""

    def keys(self, *names):
        xharness.xdotool(self.env, "key", "--delay", 5, *names)

    def save_window(self, label):
        shot = self.shot()
        x, y = self.screen_point(0, 0)
        width, height = WINDOW_AREA[2] * self.scale, WINDOW_AREA[3] * self.scale
        window = xharness.Shot(width, height, shot.region(x, y, width, height))
        os.makedirs(self.artifacts, exist_ok=True)
        window.save_png(os.path.join(self.artifacts, f"{self.name}-{label}.png"))


def main():
    parser = e2e_args.parser(__doc__, "bell-watch", "ping-window")
    parser.add_argument("--scale", type=int, default=1, choices=(1, 2))
    args = parser.parse_args()
    xharness.require_tools("Xvfb", "xdotool", "import")

    name = "keyboard" if args.scale == 1 else f"keyboard-scale{args.scale}"
    os.makedirs(args.artifacts, exist_ok=True)
    screen = (1280, 1024) if args.scale == 1 else (2048, 1700)
    with xharness.XServer(*screen) as server:
        env = server.env()
        if args.scale != 1:
            env["QT_SCALE_FACTOR"] = str(args.scale)
        bells = xharness.BellWatch(args.bell_watch, server.env())
        game = xharness.Program([args.game] + GAME_ARGS, env,
                                os.path.join(args.artifacts, name + ".log"))
        try:
            window = xharness.find_window(server.env(), game)
            session = KeyboardSession(bells, args.ping_window, name, server, game, window,
                                      args.scale, args.artifacts)
            play(session)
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


if __name__ == "__main__":
    sys.exit(main())
