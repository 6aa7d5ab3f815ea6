#!/usr/bin/env python3
"""Closes, stops and kills the real game in the middle of a game and brings the game back.

In a private X server, with private folders for what the game keeps: plays a few moves of
problem 1, pauses, closes the window, starts again, sees the hint, presses Ctrl+R and compares
the board, the palette and every text box pixel for pixel with the picture before the close; then
the same after SIGTERM; then kills the game with SIGKILL at random moments of a scripted game,
round after round, and checks that the saved file always holds every move made more than a
second before the kill, that the game always starts again, and that Ctrl+R shows those moves.
SIGINT and SIGHUP must end it with status 0 and the game kept, as SIGTERM does.
"""

import json
import os
import random
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_args  # noqa: E402
import xharness  # noqa: E402
from xharness import Failure  # noqa: E402

# Problem 1, row by row: the digit of each cell, and 0 where the cell starts grey.
SOLUTION = ("692438157" "174596382" "385172964" "519284736" "468357291"
            "237961548" "823615479" "751849623" "946723815")
GIVENS = ("002430000" "000596000" "080070000" "010204030" "000000090"
          "000000008" "003010409" "000000600" "940700000")
GREY_CELLS = [i for i in range(81) if GIVENS[i] == "0"]
PALETTE = ["FF0000", "0000FF", "FFFF00", "008000", "00FFFF", "800000", "00FF00", "FF80FF",
           "FF8000"]
GREY = "C0C0C0"

SET_PROBLEM_BUTTON = (604, 64)
SHOW_ANSWERS_BUTTON = (604, 116)
SWATCH_CENTRE = [(36 + 32 * k, 460) for k in range(9)]
# What a saved game brings back, in client pixels: the controls whose look belongs to the game
# (the number box and the buttons also show where the focus is, which belongs to the window).
REGIONS = {
    "board": (16, 16, 393, 393),
    "palette and selected colour": (20, 448, 370, 24),
    "mistakes box": (504, 104, 25, 25),
    "time box": (472, 208, 153, 33),
    "message": (416, 144, 233, 49),
}
# The longest a move may wait for the disk: the one-second throttle, and time for the writer.
SAVE_DELAY = 1.0
WRITE_ALLOWANCE = 0.5


def cell_centre(cell):
    row, column = divmod(cell, 9)
    return 44 + 40 * column + 8 * (column // 3), 44 + 40 * row + 8 * (row // 3)


class Game:
    """One run of the game on the private screen."""

    def __init__(self, args, server, env, name, extra=()):
        self.args = args
        self.env = env
        self.program = xharness.Program([args.game, *extra], env,
                                        os.path.join(args.artifacts, f"keep-{name}.log"))
        window = xharness.find_window(server.env(), self.program)
        self.session = xharness.Session(f"keep {name}", server, self.program, window, 1,
                                        args.artifacts)
        self.sync("start")

    def sync(self, step):
        result = subprocess.run([self.args.ping_window, self.session.window, "10000"],
                                env=self.env, capture_output=True, text=True, timeout=60)
        if result.returncode != 0:
            self.session.fail(step, f"the game did not answer: {result.stderr.strip()}")

    def keys(self, *names):
        xharness.xdotool(self.env, "windowfocus", "--sync", self.session.window,
                         "key", "--delay", 5, *names)
        self.sync("keys " + " ".join(names))

    def click(self, point):
        self.session.click(*point)

    def fill(self, cell):
        self.click(SWATCH_CENTRE[int(SOLUTION[cell]) - 1])
        self.click(cell_centre(cell))
        self.sync(f"fill cell {cell}")

    def regions(self, shot=None):
        shot = shot or self.session.shot()
        return {name: self.session.region(shot, *area) for name, area in REGIONS.items()}

    def wait_regions(self, step, want, names=REGIONS, timeout=10.0):
        """Polls until the named regions show what `want` holds."""
        deadline = time.monotonic() + timeout
        while True:
            shot = self.session.shot()
            now = self.regions(shot)
            wrong = [name for name in names if now[name] != want[name]]
            if not wrong:
                return
            if time.monotonic() > deadline:
                self.session.fail(step, "differs from before in: " + ", ".join(wrong), shot)
            time.sleep(0.1)

    def expect_cells(self, step, filled):
        """Every grey cell of problem 1 shows its colour if filled, else grey."""
        self.session.expect(step, [
            (f"cell {cell}", *cell_centre(cell),
             PALETTE[int(SOLUTION[cell]) - 1] if cell in filled else GREY)
            for cell in GREY_CELLS])

    def end(self, how, timeout=15):
        if how == "close":
            subprocess.run([self.args.close_window, self.session.window], env=self.env,
                           check=True, timeout=30)
        else:
            self.program.process.send_signal(how)
        try:
            status = self.program.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"the game did not end {timeout} s after {how}")
        self.program.stop()
        return status


def saved_cells(path):
    """The filled grey cells in the saved game, or None without a file; it must be whole."""
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8") as file:
        text = file.read()
    try:
        saved = json.loads(text)
    except ValueError:
        raise Failure(f"the saved game is not whole:\n{text}")
    if saved.get("format") != "irodorin-saved-game" or len(saved.get("cells", "")) != 81:
        raise Failure(f"the saved game is not the game's:\n{text}")
    if saved["givens"] != GIVENS:
        raise Failure("the saved game is not problem 1")
    return {cell for cell in GREY_CELLS if saved["cells"][cell] != "0"}


def close_and_signal(args, server, env, saved_path):
    first = Game(args, server, env, "first")
    empty_message = first.regions()["message"]
    first.click(SET_PROBLEM_BUTTON)
    first.expect_cells("set problem 1", set())
    for cell in (40, 0):
        first.fill(cell)
    first.click(cell_centre(41))  # maroon on a bright green cell: a mistake
    time.sleep(1.3)  # a tick or so
    first.click(SHOW_ANSWERS_BUTTON)
    first.click(SWATCH_CENTRE[2])
    first.sync("answers and a colour")
    board = first.regions()
    first.keys("Pause")
    first.session.wait_change("pause", REGIONS["board"], board["board"])
    paused = first.regions()
    status = first.end("close")
    if status != 0:
        raise Failure(f"closing the window ended the game with status {status}")
    if saved_cells(saved_path) != {0, 40}:
        raise Failure("the close did not save the game")

    again = Game(args, server, env, "after-close")
    if again.regions()["message"] == empty_message:
        again.session.fail("hint", "the message label shows nothing, not the hint")
    again.keys("ctrl+r")
    again.wait_regions("Ctrl+R after a close", paused)
    again.keys("Pause")
    again.wait_regions("resumed after a close", board, names=["board", "mistakes box"])

    again.click(SHOW_ANSWERS_BUTTON)  # hidden, so that a click reaches the cell
    again.fill(80)
    again.keys("Pause")
    paused = again.regions()
    time.sleep(0.2)
    status = again.end(signal.SIGTERM)
    if status != 0:
        raise Failure(f"SIGTERM ended the game with status {status}")
    if saved_cells(saved_path) != {0, 40, 80}:
        raise Failure(f"SIGTERM did not save the game: {saved_cells(saved_path)}")

    # SIGINT and SIGHUP end the game as SIGTERM does.
    for number, how in enumerate((signal.SIGINT, signal.SIGHUP)):
        game = Game(args, server, env, f"after-signal-{number}", extra=["--resume"])
        game.wait_regions(f"--resume after a signal ({number})", paused)
        status = game.end(how)
        if status != 0:
            raise Failure(f"{how.name} ended the game with status {status}")
        if saved_cells(saved_path) != {0, 40, 80}:
            raise Failure(f"{how.name} lost the saved game")


def kill_rounds(args, server, env, saved_path, seconds, rng):
    deadline = time.monotonic() + seconds
    rounds = 0
    while time.monotonic() < deadline:
        rounds += 1
        filled = saved_cells(saved_path)
        game = Game(args, server, env, f"kill-{rounds}")
        if filled is not None:
            game.keys("ctrl+r")
            game.keys("Pause")
        else:
            filled = set()
            game.click(SET_PROBLEM_BUTTON)
        game.expect_cells(f"round {rounds}: the game as kept", filled)

        made = []
        grey = [cell for cell in GREY_CELLS if cell not in filled]
        for cell in rng.sample(grey, min(len(grey), rng.randint(1, 4))):
            game.fill(cell)
            made.append((time.monotonic(), cell))
            time.sleep(rng.uniform(0, 0.6))
        time.sleep(rng.uniform(0, 1.5))
        killed = time.monotonic()
        game.end(signal.SIGKILL)

        now = saved_cells(saved_path)
        if len(filled) + len(made) == len(GREY_CELLS):
            if now is not None:
                raise Failure("a completed game was still saved")
            continue
        if now is None:
            raise Failure(f"round {rounds}: no saved game after the kill")
        settled = {cell for at, cell in made if at <= killed - SAVE_DELAY - WRITE_ALLOWANCE}
        lost = (filled | settled) - now
        if lost:
            raise Failure(f"round {rounds}: moves made over a second before the kill were lost: "
                          f"{sorted(lost)}")
        stray = now - filled - {cell for _, cell in made}
        if stray:
            raise Failure(f"round {rounds}: the saved game holds cells never filled: {stray}")
    return rounds


def main():
    parser = e2e_args.parser(__doc__, "ping-window", "close-window")
    parser.add_argument("--kill-seconds", type=float, default=40)
    parser.add_argument("--seed", type=int, default=None)
    args = parser.parse_args()
    xharness.require_tools("Xvfb", "xdotool", "import")
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    os.makedirs(args.artifacts, exist_ok=True)

    with xharness.XServer() as server:
        kept = tempfile.mkdtemp(prefix="keep-", dir=server.config_home)
        env = server.env(XDG_STATE_HOME=os.path.join(kept, "state"),
                         XDG_DATA_HOME=os.path.join(kept, "data"))
        saved_path = os.path.join(kept, "state", "com.example.Irodorin", "game.json")
        try:
            close_and_signal(args, server, env, saved_path)
            rounds = kill_rounds(args, server, env, saved_path, args.kill_seconds,
                                 random.Random(seed))
        except Failure as failure:
            print(f"FAILED (seed {seed}): {failure}", file=sys.stderr)
            return 1
    print(f"keep: passed, {rounds} kills (seed {seed})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
