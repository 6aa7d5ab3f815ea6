#!/usr/bin/env python3
"""Soak of the real window: thousands of random mouse and keyboard events in a private X server.

Clicks cells (centre and rim), swatches, the four buttons and bare places, presses swatches and
releases elsewhere, clicks with the other buttons, edits the problem-number box with texts of
every kind (garbage, full-width digits, very long numbers) before pressing 問題セット, ▲ or ▼,
and plays from the keyboard: Tab round the controls, arrows, Home and End, digits, Space and
Enter, P and Pause, wherever the focus happens to be.
Afterwards the game must still be alive and set problems on request, and its resident memory must
not have grown by more than the bound since the end of the warm-up; then SIGTERM must end it with
status 0, and it must start again with --resume on what it kept, without a complaint about it.

Short form (the test suite): the defaults. Long form, by hand:
    e2e/soak_test.py --game build/irodorin --ping-window build/e2e/ping_window \\
        --artifacts /tmp/soak --seconds 1800
"""

import argparse
import os
import random
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_args  # noqa: E402
import xharness  # noqa: E402
from xharness import Failure  # noqa: E402

# Client rectangles (left, top, width, height) in pixels, from the window's table in twips (/15).
CLIENT = (0, 0, 681, 696)
SWATCH_9 = (352, 440, 41, 41)
BUTTONS = {
    "問題セット": (560, 40, 89, 49),
    "解答を見る": (560, 96, 89, 41),
    "▲": (520, 40, 25, 25),
    "▼": (520, 64, 25, 25),
}
NUMBER_BOX = (440, 48, 49, 28)
# Keys a keyboard player uses, and how often each comes up: moving the cursor most, then colours
# and judging; Tab moves between the controls, so the same keys also reach the number box and
# the buttons. P and Pause stop and start the clock.
KEYS = ([("Tab", 6), ("shift+Tab", 2)]
        + [(name, 6) for name in ("Left", "Right", "Up", "Down")]
        + [("Home", 2), ("End", 2), ("KP_Enter", 1)]
        + [(str(digit), 2) for digit in range(1, 10)]
        + [("space", 6), ("Return", 3), ("p", 2), ("Pause", 1)])


def cell_rect(cell):
    row, column = divmod(cell, 9)
    return (24 + 40 * column + 8 * (column // 3), 24 + 40 * row + 8 * (row // 3), 41, 41)


def swatch_rect(swatch):
    return SWATCH_9 if swatch == 9 else (24 + 32 * swatch, 448, 25, 25)


def centre(rect):
    return rect[0] + rect[2] // 2, rect[1] + rect[3] // 2


def random_box_text(rng):
    """A text the player might leave in the problem-number box, sensible or not."""
    digits = "0123456789"
    full_width = "０１２３４５６７８９"
    garbage = "abcxyzEe+-.,/*#%=_ 　あイ漢"
    kind = rng.randrange(11)
    if kind == 0:
        return str(rng.randint(1, 6))
    if kind == 1:
        return rng.choice(["0", "-3", "99", "100", "101", "1000", "-0", "+2"])
    if kind == 2:
        return rng.choice(["2.5", "99.5", "1.0", "0.5", ".5", "5.", "1.9999999999"])
    if kind == 3:
        return "".join(rng.choice(full_width) for _ in range(rng.randint(1, 4)))
    if kind == 4:
        return "".join(rng.choice(digits) for _ in range(rng.randint(20, 80)))
    if kind == 5:
        return "9" * rng.randint(15, 40) + "." + "9" * rng.randint(1, 20)
    if kind == 6:
        return rng.choice(["1e3", "1e400", "-1e-400", "1e-5", "nan", "inf", "-inf", "0x1A"])
    if kind == 7:
        return "".join(rng.choice(garbage) for _ in range(rng.randint(1, 12)))
    if kind == 8:
        return ""
    if kind == 9:
        return rng.choice([" 3 ", "　４", "2 5", "--1", "1..2", "３.５"])
    return "".join(rng.choice(digits + full_width + garbage) for _ in range(rng.randint(1, 30)))


class Player:
    """Makes random actions as xdotool commands and counts what they send."""

    def __init__(self, rng, origin):
        self.rng = rng
        self.origin = origin
        self.counts = {}
        self.mouse_events = 0
        self.keystrokes = 0

    def _count(self, kind):
        self.counts[kind] = self.counts.get(kind, 0) + 1

    def _point(self, rect, margin=1):
        x = self.rng.randint(rect[0] + margin, rect[0] + rect[2] - 1 - margin)
        y = self.rng.randint(rect[1] + margin, rect[1] + rect[3] - 1 - margin)
        return self.origin[0] + x, self.origin[1] + y

    def _click(self, rect, button=1, margin=1):
        # mousedown and mouseup, as "click" waits a tenth of a second after every click.
        self.mouse_events += 3
        return ["mousemove", *self._point(rect, margin), "mousedown", button, "mouseup", button]

    def _keys(self, text):
        # Each character as its Unicode keysym: xdotool binds a spare key to any it lacks, and
        # unlike "type" the "key" command lets the chain go on.
        self.keystrokes += 2 * len(text)
        return ["key", "--delay", 2, *[f"U{ord(ch):04X}" for ch in text]] if text else []

    def action(self):
        if self.rng.random() < 0.25:
            return self._key_action()
        return self._mouse_action()

    def _key_action(self):
        names = [name for name, _ in KEYS]
        weights = [weight for _, weight in KEYS]
        keys = self.rng.choices(names, weights, k=self.rng.randint(1, 8))
        for key in keys:
            self._count(f"key {key}")
        self.keystrokes += 2 * len(keys)
        return ["key", "--delay", 2, *keys]

    def _mouse_action(self):
        rng = self.rng
        roll = rng.random()
        if roll < 0.40:
            self._count("cell click")
            return self._click(cell_rect(rng.randrange(81)))
        if roll < 0.55:
            self._count("swatch click")
            return self._click(swatch_rect(rng.randrange(10)))
        if roll < 0.60:
            self._count("swatch press released elsewhere")
            self.mouse_events += 4
            return ["mousemove", *self._point(swatch_rect(rng.randrange(10))), "mousedown", 1,
                    "mousemove", *self._point(CLIENT, 0), "mouseup", 1]
        if roll < 0.63:
            self._count("other button on a cell or swatch")
            target = cell_rect(rng.randrange(81)) if rng.random() < 0.5 else swatch_rect(
                rng.randrange(10))
            return self._click(target, rng.choice([2, 3]))
        if roll < 0.78:
            name = rng.choice(list(BUTTONS))
            self._count(f"button {name}")
            return self._click(BUTTONS[name])
        if roll < 0.93:
            self._count("number box edit")
            text = random_box_text(rng)
            self.keystrokes += 2
            keys = ["key", "ctrl+a"] if rng.random() < 0.9 else []
            then = rng.choice(["問題セット", "問題セット", "▲", "▼", None])
            return (self._click(NUMBER_BOX) + keys + self._keys(text)
                    + (self._click(BUTTONS[then]) if then else []))
        self._count("click anywhere")
        return self._click(CLIENT, margin=0)


def set_problem(session, number):
    box = session.screen_point(*centre(NUMBER_BOX))
    button = session.screen_point(*centre(BUTTONS["問題セット"]))
    xharness.xdotool(session.env, "mousemove", *box, "click", 1, "key", "ctrl+a", "BackSpace",
                     str(number), "mousemove", *button, "click", 1)


class Soak:
    """Sends the player's actions in batches and, after each, waits for the game to answer."""

    BATCH = 20

    def __init__(self, session, player, ping_window):
        self.session = session
        self.player = player
        self.ping_window = ping_window
        self.slowest_answer_ms = 0.0

    def answer(self, when):
        """Waits for the game to have handled every event sent so far; a hang fails here."""
        result = subprocess.run([self.ping_window, self.session.window, "10000"],
                                env=self.session.env, capture_output=True, text=True, timeout=60)
        self.session.program.check_alive(when)
        if result.returncode != 0:
            raise Failure(f"the game stopped answering {when}: {result.stderr.strip()}")
        self.slowest_answer_ms = max(self.slowest_answer_ms, float(result.stdout))

    def play(self, actions, deadline, event_limit):
        sent = 0
        while sent < actions and time.monotonic() < deadline and \
                self.player.mouse_events < event_limit:
            chain = []
            for _ in range(self.BATCH):
                chain += self.player.action()
            xharness.xdotool(self.session.env, *chain)
            sent += self.BATCH
            self.answer(f"after {self.player.mouse_events} mouse events")


def stop_and_resume(args, server, game):
    """Stops the soaked game as a session's end does and starts it again on what it kept."""
    game.process.send_signal(signal.SIGTERM)
    status = game.process.wait(30)
    if status != 0:
        raise Failure(f"after the soak SIGTERM ended the game with status {status}")
    env = server.env(XDG_STATE_HOME=game.env["XDG_STATE_HOME"],
                     XDG_DATA_HOME=game.env["XDG_DATA_HOME"])
    again = xharness.Program([args.game, "--resume"], env,
                             os.path.join(args.artifacts, "soak-resumed.log"))
    try:
        window = xharness.find_window(server.env(), again)
        result = subprocess.run([args.ping_window, window, "10000"], env=env,
                                capture_output=True, text=True, timeout=60)
        if result.returncode != 0:
            raise Failure(f"the resumed game did not answer: {result.stderr.strip()}")
        again.check_alive("after resuming the soaked game")
        if "irodorin:" in again.output_tail():
            raise Failure("the soaked game's files were not its own:\n" + again.output_tail())
    finally:
        again.stop()
    print("soak: stopped with SIGTERM (status 0) and started again with --resume")


def main():
    parser = e2e_args.parser(__doc__, "ping-window",
                             formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--seconds", type=float, default=60, help="length after the warm-up")
    parser.add_argument("--events", type=int, default=1_000_000,
                        help="stop after this many mouse events, if the time is not up first")
    parser.add_argument("--warm-up", type=int, default=400, help="actions before the baseline")
    parser.add_argument("--rss-bound-mib", type=float, default=4)
    parser.add_argument("--seed", type=int, default=None)
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else random.randrange(1 << 31)
    xharness.require_tools("Xvfb", "xdotool", "import")
    os.makedirs(args.artifacts, exist_ok=True)
    print(f"soak: seed {seed} (rerun with --seed {seed})", flush=True)

    with xharness.XServer() as server:
        game = xharness.Program([args.game], server.env(),
                                os.path.join(args.artifacts, "soak.log"))
        try:
            window = xharness.find_window(server.env(), game)
            session = xharness.Session("soak", server, game, window, 1, args.artifacts)
            session.expect("start", [("Label9's background", 421, 13, "C0C000")], timeout=15)
            # Keys go to the window with the X input focus; without a window manager, give it.
            xharness.xdotool(session.env, "windowfocus", "--sync", window)
            player = Player(random.Random(seed), session.origin)
            soak = Soak(session, player, args.ping_window)

            # Fonts, glyph caches and the keymap settle in during the warm-up, so that what
            # grows afterwards is what the game keeps.
            soak.play(args.warm_up, float("inf"), float("inf"))
            time.sleep(1)
            rss_start = game.rss_kib()
            warm_up_events = player.mouse_events
            warm_up_keystrokes = player.keystrokes
            started = time.monotonic()
            samples = []
            while (time.monotonic() < started + args.seconds
                   and player.mouse_events < warm_up_events + args.events):
                soak.play(200, started + args.seconds, warm_up_events + args.events)
                samples.append(game.rss_kib())
            elapsed = time.monotonic() - started
            time.sleep(1)
            soak.answer("after the soak")
            rss_end = game.rss_kib()

            # Still playing: problem 1 leaves cell 0 grey, problem 2 gives it dark green.
            set_problem(session, 1)
            session.expect("set problem 1 after the soak", [
                ("grey cell 0", 44, 44, "C0C0C0"), ("given cell 2", 124, 44, "0000FF")],
                timeout=15)
            set_problem(session, 2)
            session.expect("set problem 2 after the soak", [
                ("given cell 0", 44, 44, "008000"), ("grey cell 1", 84, 44, "C0C0C0")])

            events = player.mouse_events - warm_up_events
            keystrokes = player.keystrokes - warm_up_keystrokes
            print(f"soak: {events} mouse events and {keystrokes} key events in "
                  f"{elapsed:.1f} s after {warm_up_events} mouse events of warm-up; slowest "
                  f"answer {soak.slowest_answer_ms:.0f} ms after a batch of {Soak.BATCH} actions")
            for kind, count in sorted(player.counts.items()):
                print(f"  {count:6}  {kind}")
            growth = (rss_end - rss_start) / 1024
            peak = max(samples + [rss_end]) / 1024
            print(f"soak: VmRSS {rss_start / 1024:.1f} MiB after the warm-up, "
                  f"{rss_end / 1024:.1f} MiB at the end ({growth:+.1f} MiB, peak {peak:.1f} MiB; "
                  f"bound +{args.rss_bound_mib:g} MiB)")
            if growth > args.rss_bound_mib:
                raise Failure(f"resident memory grew by {growth:.1f} MiB, more than "
                              f"{args.rss_bound_mib:g} MiB; samples (KiB): {samples}")
            stop_and_resume(args, server, game)
        except Failure as failure:
            print(f"FAILED: {failure}", file=sys.stderr)
            print(f"game output:\n{game.output_tail()}", file=sys.stderr)
            return 1
        finally:
            game.stop()
    print("soak: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
