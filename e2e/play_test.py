#!/usr/bin/env python3
"""Plays the real game in a private X server and checks what reaches the screen.

Starts the window, checks its place, size and caption as the X server sees them, then sets
problem 1, makes a right and a wrong move, shows and hides the answers, and reads every result
pixel by pixel off screenshots; the beep is heard as the X server's bell. With --scale 2 the same
game runs under QT_SCALE_FACTOR=2 and every place is doubled.
"""

import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_args  # noqa: E402
import xharness  # noqa: E402
from xharness import Failure  # noqa: E402

CAPTION = "quillmereギャラリー　イロドリン"
CLIENT_SIZE = (681, 696)
CLIENT_PLACE = (229, 99)

# Places in client pixels at scale 1, taken from the window's table in twips (/15).
BARE_SURFACE = (5, 5)  # the window's own background: no control reaches the top-left corner
CELL_CENTRE = {
    0: (44, 44),
    1: (84, 44),
    2: (124, 44),
    3: (172, 44),
    4: (212, 44),
    40: (212, 212),
    41: (252, 212),
    80: (380, 380),
}
CELL_41_RIM = (236, 212)  # inside the cell's border, left of its answer overlay
SWATCH_CENTRE = {k: (36 + 32 * k, 460) for k in range(9)}
SELECTED_SWATCH_CENTRE = (372, 460)
SET_PROBLEM_BUTTON = (604, 64)
SHOW_ANSWERS_BUTTON = (604, 116)
TOP_LINE = (100, 20)  # inside Picture6(0), along the board's top edge
LEFT_LINE = (20, 100)  # inside Picture5(1), along the board's left edge
MIDDLE_LINE = (100, 148)  # inside Picture6(1), between the first two block rows
MESSAGE_CORNER = (418, 146)  # Label3's background, clear of any centred text
MESSAGE_AREA = (418, 146, 229, 45)
TITLE_LABEL = (421, 13)  # Label9's background
MISTAKES_BOX = (508, 108, 17, 17)  # inside Text2's frame

PALETTE = ["FF0000", "0000FF", "FFFF00", "008000", "00FFFF", "800000", "00FF00", "FF80FF",
           "FF8000"]
GREY = "C0C0C0"
BLOCK_LINE = "C0C0FF"
MESSAGE_BACKGROUND = "C0C0FF"


def check_window(session, scale):
    env, window = session.env, session.window
    x, y, width, height = xharness.window_geometry(env, window)
    want_size = (CLIENT_SIZE[0] * scale, CLIENT_SIZE[1] * scale)
    if (width, height) != want_size:
        session.fail("window size", f"expected {want_size}, found {(width, height)}")
    # Qt places a window in device-independent pixels, so the place scales with the screen.
    want_place = (CLIENT_PLACE[0] * scale, CLIENT_PLACE[1] * scale)
    if (x, y) != want_place:
        session.fail("window place", f"expected {want_place}, found {(x, y)}")

    for name in ("_NET_WM_NAME", "WM_NAME"):
        found = xharness.window_property(env, window, name)
        if found != CAPTION:
            session.fail("caption", f"{name}: expected {CAPTION!r}, found {found!r}")

    hints = xharness.run_tool(env, "xprop", "-id", window, "WM_NORMAL_HINTS")
    sizes = {kind: tuple(map(int, m)) for kind, *m in
             re.findall(r"program specified (minimum|maximum) size: (\d+) by (\d+)", hints)}
    if sizes.get("minimum") != want_size or sizes.get("maximum") != want_size:
        session.fail("fixed size", f"expected {want_size}; the window's size hints say\n{hints}")


def play(session):
    shot = session.expect("start", [
        ("Label9's background", *TITLE_LABEL, "C0C000"),
        ("message label's background", *MESSAGE_CORNER, MESSAGE_BACKGROUND),
        ("selected-colour swatch", *SELECTED_SWATCH_CENTRE, "00C000"),
    ] + [(f"swatch {k}", *SWATCH_CENTRE[k], PALETTE[k]) for k in range(9)], timeout=15)
    surface = session.pixel(shot, *BARE_SURFACE)
    session.expect("start picture in the window's colour " + surface, [
        ("cell 0 with its overlay", *CELL_CENTRE[0], surface),
        ("cell 40 with its overlay", *CELL_CENTRE[40], surface),
        ("cell 41's rim", *CELL_41_RIM, surface),
        ("top block line", *TOP_LINE, surface),
        ("middle block line", *MIDDLE_LINE, surface),
    ])
    empty_message = session.region(shot, *MESSAGE_AREA)

    session.click(*SET_PROBLEM_BUTTON)
    shot = session.expect("set problem 1", [
        ("grey cell 0, its overlay hidden", *CELL_CENTRE[0], GREY),
        ("given cell 2", *CELL_CENTRE[2], "0000FF"),
        ("given cell 3", *CELL_CENTRE[3], "008000"),
        ("given cell 4", *CELL_CENTRE[4], "FFFF00"),
        ("grey centre cell 40", *CELL_CENTRE[40], GREY),
        ("top block line", *TOP_LINE, BLOCK_LINE),
        ("left block line", *LEFT_LINE, BLOCK_LINE),
        ("middle block line", *MIDDLE_LINE, BLOCK_LINE),
        ("message label's background", *MESSAGE_CORNER, MESSAGE_BACKGROUND),
    ])
    if session.region(shot, *MESSAGE_AREA) == empty_message:
        session.fail("start message", "the message label still shows nothing", shot)

    session.click(*SWATCH_CENTRE[4])
    shot = session.expect("pick cyan", [("selected-colour swatch", *SELECTED_SWATCH_CENTRE,
                                          "00FFFF")])
    mistakes_zero = session.region(shot, *MISTAKES_BOX)

    session.click(*CELL_CENTRE[40])
    shot = session.expect("right move fills cell 40", [("cell 40", *CELL_CENTRE[40], "00FFFF")])
    session.expect_bells("right move", 0)
    if session.region(shot, *MISTAKES_BOX) != mistakes_zero:
        session.fail("right move", "the mistakes box changed, though no mistake was made", shot)

    session.click(*CELL_CENTRE[41])
    session.expect_bells("wrong move on cell 41", 1)
    shot = session.expect("wrong move leaves cell 41 grey", [("cell 41", *CELL_CENTRE[41], GREY)])
    mistakes_one = session.wait_change("wrong move changes the mistakes box", MISTAKES_BOX,
                                       mistakes_zero)

    session.click(*SHOW_ANSWERS_BUTTON)
    session.expect("show answers", [
        ("answer on grey cell 0", *CELL_CENTRE[0], "800000"),
        ("answer on grey cell 1", *CELL_CENTRE[1], "FF8000"),
        ("answer on grey cell 41", *CELL_CENTRE[41], "00FF00"),
        ("answer on grey cell 80", *CELL_CENTRE[80], "00FFFF"),
        ("answer on given cell 2", *CELL_CENTRE[2], "0000FF"),
        ("rim of grey cell 41", *CELL_41_RIM, GREY),
    ])

    # A shown overlay swallows the click; only the cell's rim takes one.
    session.click(*CELL_CENTRE[41])
    session.expect_bells("click on cell 41's overlay", 1)
    time.sleep(0.3)  # a repaint that the click might have asked for
    shot = session.shot()
    if session.region(shot, *MISTAKES_BOX) != mistakes_one:
        session.fail("click on an overlay", "the mistakes box changed", shot)
    session.click(*CELL_41_RIM)
    session.expect_bells("wrong move on cell 41's rim", 2)

    session.click(*SHOW_ANSWERS_BUTTON)
    session.expect("hide answers", [
        ("grey cell 0", *CELL_CENTRE[0], GREY),
        ("grey cell 41", *CELL_CENTRE[41], GREY),
        ("filled cell 40", *CELL_CENTRE[40], "00FFFF"),
    ])


class GameSession(xharness.Session):
    """The game's window, with its bell heard and its event loop caught up with on demand."""

    def __init__(self, bells, ping_window, *args):
        super().__init__(*args)
        self.bells = bells
        self.ping_window = ping_window

    def sync(self, step):
        """Returns once the game has handled every event sent to it so far."""
        result = subprocess.run([self.ping_window, self.window, "10000"], env=self.env,
                                capture_output=True, text=True, timeout=60)
        if result.returncode != 0:
            self.fail(step, f"the game did not answer: {result.stderr.strip()}")

    def expect_bells(self, step, count):
        self.sync(step)
        # The bell left the game before its answer to the sync; a little more time lets a late
        # surplus bell show too.
        self.bells.wait_for(count, 5.0)
        found = self.bells.wait_for(count + 1, 0.3)
        if found != count:
            self.fail(step, f"expected {count} bells in all, heard {found}")


def main():
    parser = e2e_args.parser(__doc__, "bell-watch", "ping-window")
    parser.add_argument("--scale", type=int, default=1, choices=(1, 2))
    args = parser.parse_args()
    xharness.require_tools("Xvfb", "xdotool", "xprop", "import")

    name = "play" if args.scale == 1 else f"play-scale{args.scale}"
    os.makedirs(args.artifacts, exist_ok=True)
    # The doubled window reaches down to 198 + 1392 pixels.
    screen = (1280, 1024) if args.scale == 1 else (2048, 1700)
    with xharness.XServer(*screen) as server:
        env = server.env()
        if args.scale != 1:
            env["QT_SCALE_FACTOR"] = str(args.scale)
        bells = xharness.BellWatch(args.bell_watch, server.env())
        game = xharness.Program([args.game], env, os.path.join(args.artifacts, name + ".log"))
        try:
            window = xharness.find_window(server.env(), game)
            session = GameSession(bells, args.ping_window, name, server, game, window, args.scale,
                                  args.artifacts)
            check_window(session, args.scale)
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
