#!/usr/bin/env python3
"""Plays the real game as a screen reader meets it, through AT-SPI.

Starts a private X server, a private D-Bus session bus and, on it, the accessibility bus launcher,
which starts the accessibility bus; the AT-SPI registry starts on that bus when the game first
asks for it. The game runs with accessibility on, as on a desktop with a screen reader. Through
pyatspi the test reads the names of the cells and swatches, sets problem 1, picks a colour, fills
a cell, shows and hides the answers and makes ten mistakes, and checks after each step what the
accessible objects say and that the events that tell a screen reader of the change arrived: new
names and descriptions, and the notifications that read out the mistake count and the message.
Then it sets problem 1 again and moves through the board from the keyboard: the board is a table
of 9 x 9 cells, the focus follows the cursor from cell to cell, a cell filled by a key is read
out, and the pause hides the cells.

Needs the system's Python with python3-pyatspi (Debian's package only serves /usr/bin/python3).
"""

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_args  # noqa: E402
import xharness  # noqa: E402
from xharness import Failure  # noqa: E402

# Places in client pixels, from the window's table in twips (/15).
SET_PROBLEM_BUTTON = (604, 64)
SHOW_ANSWERS_BUTTON = (604, 116)


def cell_centre(cell):
    row, column = divmod(cell, 9)
    return 44 + 40 * column + 8 * (column // 3), 44 + 40 * row + 8 * (row // 3)


def swatch_centre(swatch):
    return 36 + 32 * swatch, 460


# Problem 1's givens, row by row; 0 marks a cell that starts empty.
PROBLEM_1_GIVENS = ("002430000" "000596000" "080070000" "010204030" "000000090"
                    "000000008" "003010409" "000000600" "940700000")
COLOUR_NAMES = ["赤 1", "青 2", "黄 3", "緑 4", "水色 5", "茶 6", "黄緑 7", "ピンク 8", "オレンジ 9"]
START_MESSAGE = "お手つきは１０回までです。"
LIMIT_MESSAGE = "お手つきを１０回したのでやり直しです。"
CELL_NAME = re.compile(r"^([1-9])行([1-9])列( |$)")

LIBEXEC_PLACES = ("/usr/libexec", "/usr/lib/at-spi2-core")


def libexec(program):
    found = next((os.path.join(folder, program) for folder in LIBEXEC_PLACES
                  if os.path.exists(os.path.join(folder, program))), None)
    if found is None:
        raise Failure(f"no {program} (run scripts/install-deps test)")
    return found


class AccessibilityBuses:
    """A private session bus, the accessibility bus launcher on it, and the AT-SPI registry.

    Everything lives in a temporary runtime folder, so parallel runs do not meet and the user's
    own session is never touched. The launcher starts the accessibility bus at once and reports
    it as enabled, which is what makes a toolkit turn its accessibility on. The registry is
    started here rather than left to the bus to start on demand, so that it is there before the
    game looks for it and ends with the test.
    """

    def __init__(self, server):
        self._server = server
        self._processes = []
        self.runtime = None
        self.env = None
        self.a11y_address = None

    def __enter__(self):
        launcher = libexec("at-spi-bus-launcher")
        registry = libexec("at-spi2-registryd")
        xharness.require_tools("dbus-daemon", "dbus-send")
        self.runtime = tempfile.mkdtemp(prefix="irodorin-a11y-")
        try:
            env = self._server.env(XDG_RUNTIME_DIR=self.runtime, GSETTINGS_BACKEND="memory")
            for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS"):
                env.pop(name, None)
            read_end, write_end = os.pipe()
            self._start(["dbus-daemon", "--session", "--nofork", f"--print-address={write_end}",
                         f"--address=unix:dir={self.runtime}"], env, pass_fds=(write_end,))
            os.close(write_end)
            with os.fdopen(read_end) as pipe:
                address = pipe.readline().strip()
            if not address:
                raise Failure("the session bus did not report its address")
            env["DBUS_SESSION_BUS_ADDRESS"] = address
            self._start([launcher, "--launch-immediately", "--a11y=1"], env)
            self.env = env
            self.a11y_address = self._wait_for_a11y_bus()
            self._start([registry], dict(env, AT_SPI_BUS_ADDRESS=self.a11y_address))
            self._wait_for_registry()
        except BaseException:
            self._stop()
            raise
        return self

    def __exit__(self, *exc):
        self._stop()
        return False

    def _start(self, argv, env, pass_fds=()):
        # Each in a session of its own, so that stopping it reaches whatever it started.
        self._processes.append(subprocess.Popen(
            argv, env=env, pass_fds=pass_fds, stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True))

    def _wait_for_a11y_bus(self, timeout=30):
        deadline = time.monotonic() + timeout
        while True:
            result = subprocess.run(
                ["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
                 "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                env=self.env, capture_output=True, text=True, timeout=30)
            if result.returncode == 0 and result.stdout.strip():
                return result.stdout.strip()
            if time.monotonic() > deadline:
                raise Failure("the accessibility bus did not start: " + result.stderr.strip())
            time.sleep(0.1)

    def _wait_for_registry(self, timeout=30):
        deadline = time.monotonic() + timeout
        while True:
            result = subprocess.run(
                ["dbus-send", f"--bus={self.a11y_address}", "--print-reply=literal",
                 "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                 "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.atspi.Registry"],
                env=self.env, capture_output=True, text=True, timeout=30)
            if "true" in result.stdout:
                return
            if time.monotonic() > deadline:
                raise Failure("the AT-SPI registry did not start: " + result.stderr.strip())
            time.sleep(0.1)

    def _stop(self):
        for process in reversed(self._processes):
            if process.poll() is None:
                os.killpg(process.pid, signal.SIGTERM)
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    os.killpg(process.pid, signal.SIGKILL)
                    process.wait()
        self._processes.clear()
        if self.runtime is not None:
            shutil.rmtree(self.runtime, ignore_errors=True)


class NotOnTheBus(Exception):
    """The game, alive and showing its window, never came to the accessibility bus."""


class Reader:
    """What a screen reader sees of the game: its accessible objects and the events they send.

    pyatspi delivers events on GLib's main loop; the reader runs that loop only while it waits,
    so every check sees the events that arrived before it.
    """

    EVENTS = ("object:property-change:accessible-name",
              "object:property-change:accessible-description",
              "object:state-changed:showing",
              "object:state-changed:focused")

    def __init__(self, session, pid, ping_window, timeout):
        import pyatspi
        from gi.repository import GLib
        self.pyatspi = pyatspi
        self._context = GLib.MainContext.default()
        self.session = session
        self._ping_window = ping_window
        self.events = []
        pyatspi.Registry.registerEventListener(self._heard, *self.EVENTS)
        self.app = self._find_app(pid, timeout)
        self.cells = {}
        self.swatches = {}
        self._find_controls()

    def close(self):
        self.pyatspi.Registry.deregisterEventListener(self._heard, *self.EVENTS)

    def _heard(self, event):
        # The name is read at once: a later change would otherwise show through.
        try:
            name = event.source.name
            role = event.source.getRole()
        except Exception:  # the object may be gone already
            name, role = None, None
        self.events.append((event.type, event.detail1, event.source, role, name))

    def pump(self, seconds=0.0):
        deadline = time.monotonic() + seconds
        while True:
            while self._context.iteration(False):
                pass
            if time.monotonic() >= deadline:
                return
            time.sleep(0.02)

    def wait_until(self, step, condition, timeout=20.0):
        deadline = time.monotonic() + timeout
        while True:
            self.pump()
            self.session.program.check_alive(f"during '{step}'")
            found = condition()
            if found:
                return found
            if time.monotonic() > deadline:
                self.session.fail(step, f"not within {timeout} s")
            time.sleep(0.05)

    def sync(self, step):
        """Returns once the game has handled every input sent so far."""
        result = subprocess.run([self._ping_window, self.session.window, "10000"],
                                env=self.session.env, capture_output=True, text=True, timeout=60)
        if result.returncode != 0:
            self.session.fail(step, f"the game did not answer: {result.stderr.strip()}")

    def _find_app(self, pid, timeout):
        """The game's application object, once its window is among its children.

        libatspi keeps what it has once read of the desktop and of each application, and only
        the events a listener asked for would tell it of a change: an application first read
        before the game had registered, or before its window was shown, stayed as it was read,
        and the wait ran out however long it was. So every look clears what was kept and asks
        the registry and the game afresh; the wait ends as soon as the game is there, and the
        timeout only bounds a game that never comes (it is checked alive at every look).
        """
        desktop = self.pyatspi.Registry.getDesktop(0)
        deadline = time.monotonic() + timeout
        while True:
            self.pump()
            self.session.program.check_alive("while waiting for it on the accessibility bus")
            desktop.clearCache()
            for app in desktop:
                if app is None:
                    continue
                app.clearCache()
                if app.get_process_id() == pid and app.childCount > 0:
                    return app
            if time.monotonic() > deadline:
                apps = [(app.name, app.get_process_id(), app.childCount)
                        for app in desktop if app is not None]
                raise NotOnTheBus(f"the game (process {pid}) did not appear on the accessibility "
                                  f"bus; the applications there: {apps}")
            time.sleep(0.1)

    def _find_controls(self):
        """The cells by (row, column) and the swatches by their place, found by what they say."""
        window = self.app[0]
        self.window = window
        pending = [window]
        while pending:
            node = pending.pop()
            for child in node:
                if child is None:
                    continue
                name = child.name
                match = CELL_NAME.match(name)
                if match and "答え" not in name:
                    place = (int(match.group(1)), int(match.group(2)))
                    if place in self.cells:
                        raise Failure(f"cell {place} is listed twice in the accessible tree")
                    self.cells[place] = child
                elif name in COLOUR_NAMES:
                    self.swatches[COLOUR_NAMES.index(name)] = child
                elif name.startswith("選択色"):
                    self.swatches[9] = child
                if child.childCount and not name.endswith("の答え"):
                    pending.append(child)
        if len(self.cells) != 81 or len(self.swatches) != 10:
            raise Failure(f"found {len(self.cells)} cells and {len(self.swatches)} swatches "
                          "by their names, not 81 and 10")

    def cell(self, cell):
        return self.cells[divmod(cell, 9)[0] + 1, cell % 9 + 1]

    def heard(self, kind, source=None, role=None):
        """The names heard with events of one kind, from one object or of one role."""
        return [name for type_, detail, src, rl, name in self.events
                if type_ == kind and (source is None or src == source)
                and (role is None or rl == role) and (kind != "object:state-changed:showing"
                                                      or detail == 1)]

    def notifications(self):
        return self.heard("object:state-changed:showing", role=self.pyatspi.ROLE_NOTIFICATION)

    def focused(self):
        """The names of the objects that took the focus, in order."""
        return [name for type_, detail, src, role, name in self.events
                if type_ == "object:state-changed:focused" and detail == 1]


def place(cell):
    return f"{cell // 9 + 1}行{cell % 9 + 1}列"


def check(reader, step, found, expected):
    if found != expected:
        reader.session.fail(step, f"expected {expected!r}, found {found!r}")


def play(reader):
    session = reader.session
    for cell in range(81):
        check(reader, "cell names before a problem", reader.cell(cell).name, place(cell))
    for k in range(9):
        check(reader, "swatch names", reader.swatches[k].name, COLOUR_NAMES[k])
    check(reader, "selected-colour swatch at start", reader.swatches[9].name, "選択色 なし")

    session.click(*SET_PROBLEM_BUTTON)
    expected = {cell: place(cell) + (" " + COLOUR_NAMES[int(digit) - 1] if digit != "0"
                                     else " 空き")
                for cell, digit in enumerate(PROBLEM_1_GIVENS)}
    reader.wait_until("cell names after setting problem 1",
                      lambda: all(reader.cell(c).name == expected[c] for c in (0, 2, 80)))
    for cell in range(81):
        check(reader, "cell names after setting problem 1", reader.cell(cell).name, expected[cell])
    # Every cell's change reached AT-SPI as an event, so a reader need not poll the board.
    reader.wait_until("a name-change event from every cell", lambda: all(
        reader.heard("object:property-change:accessible-name", source=reader.cell(cell))
        for cell in range(81)))
    reader.wait_until("the start message read out",
                      lambda: f"お手つき回数 0回 {START_MESSAGE}" in reader.notifications())

    session.click(*swatch_centre(4))
    reader.wait_until("the selected colour renamed",
                      lambda: reader.heard("object:property-change:accessible-name",
                                           source=reader.swatches[9]))
    check(reader, "the selected colour", reader.swatches[9].name, "選択色 水色 5")

    before = len(reader.notifications())
    session.click(*cell_centre(40))  # cyan is its answer
    reader.wait_until("the filled cell renamed",
                      lambda: reader.heard("object:property-change:accessible-name",
                                           source=reader.cell(40)))
    check(reader, "the filled cell", reader.cell(40).name, "5行5列 水色 5")
    reader.sync("right move")
    reader.pump(0.5)
    # Orca ignores a table cell's new name, so a fill by a click is read out once, as a key's is.
    check(reader, "a right move by a click read out", reader.notifications()[before:],
          ["5行5列 水色 5"])

    session.click(*SHOW_ANSWERS_BUTTON)
    reader.wait_until("answers described",
                      lambda: reader.cell(0).description == "答え 茶 6")
    check(reader, "the description-change event",
          bool(reader.heard("object:property-change:accessible-description",
                            source=reader.cell(0))), True)
    check(reader, "a given cell's answer", reader.cell(2).description, "答え 青 2")
    session.click(*SHOW_ANSWERS_BUTTON)
    reader.wait_until("answers hidden", lambda: reader.cell(0).description == "")

    session.click(*cell_centre(41))  # its answer is bright green, not cyan
    reader.wait_until("the first mistake read out",
                      lambda: "お手つき回数 1回" in reader.notifications())
    check(reader, "a mistake leaves the cell empty", reader.cell(41).name, "5行6列 空き")
    for _ in range(9):
        session.click(*cell_centre(41))
        reader.sync("mistakes")
    reader.wait_until("the limit message read out",
                      lambda: any(LIMIT_MESSAGE in name for name in reader.notifications()))
    check(reader, "the limit notification", reader.notifications()[-1],
          f"お手つき回数 10回 {LIMIT_MESSAGE}")


def play_from_the_keyboard(reader):
    session = reader.session
    pyatspi = reader.pyatspi
    tables = [child for child in reader.window if child.getRole() == pyatspi.ROLE_TABLE]
    check(reader, "one table in the window", len(tables), 1)
    board = tables[0]
    check(reader, "no cell listed by the window itself",
          [child.name for child in reader.window if child.getRole() == pyatspi.ROLE_TABLE_CELL],
          [])
    table = board.queryTable()
    check(reader, "the table's rows and columns", (table.nRows, table.nColumns), (9, 9))
    for row, column in ((0, 0), (2, 4), (8, 8)):
        check(reader, f"the table's cell at {row}, {column}",
              table.getAccessibleAt(row, column) == reader.cells[row + 1, column + 1], True)
    check(reader, "a cell's parent", reader.cell(40).parent == board, True)

    session.click(*SET_PROBLEM_BUTTON)
    reader.wait_until("problem 1 set again", lambda: reader.cell(40).name == "5行5列 空き")
    start = len(reader.events)

    def focus_since(count):
        return [name for type_, detail, src, role, name in reader.events[start:]
                if type_ == "object:state-changed:focused" and detail == 1
                and role == pyatspi.ROLE_TABLE_CELL][count:]

    for _ in range(8):
        xharness.xdotool(session.env, "key", "Tab")
        reader.sync("Tab")
        reader.pump(0.3)
        if focus_since(0):
            break
    reader.wait_until("Tab brings the focus to the cell under the cursor",
                      lambda: focus_since(0) == ["1行1列 空き"])
    for key, name in (("Right", "1行2列 空き"), ("Down", "2行2列 空き"), ("End", "2行9列 空き"),
                      ("Down", "3行9列 空き"), ("Left", "3行8列 空き")):
        seen = len(focus_since(0))
        xharness.xdotool(session.env, "key", key)
        reader.wait_until(f"{key} moves the focus to {name}",
                          lambda: focus_since(seen) == [name])
    check(reader, "the focused cell's state",
          reader.cells[3, 8].getState().contains(pyatspi.STATE_FOCUSED), True)

    # The cursor's cell, row 3 column 8, holds 6, maroon, in the solution.
    xharness.xdotool(session.env, "key", "6", "space")
    reader.wait_until("a cell filled from the keyboard is read out",
                      lambda: "3行8列 茶 6" in reader.notifications())

    xharness.xdotool(session.env, "key", "p")
    reader.wait_until("the pause is read out", lambda: "一時停止中" in reader.notifications())
    reader.wait_until("the paused board shows no cells", lambda: board.childCount == 0)
    check(reader, "the paused board's name", board.name, "一時停止中")
    check(reader, "a covered cell's name", reader.cells[3, 8].name, "3行8列")
    seen = len(focus_since(0))
    xharness.xdotool(session.env, "key", "p")
    reader.wait_until("the board back after the pause", lambda: board.childCount == 81)
    reader.wait_until("the cell under the cursor read out after the pause",
                      lambda: reader.notifications()[-1] == "3行8列 茶 6")
    check(reader, "the cell focused again", focus_since(seen), ["3行8列 茶 6"])


def main():
    parser = e2e_args.parser(__doc__, "ping-window")
    parser.add_argument("--last-try", action="store_true", help=argparse.SUPPRESS)
    args = parser.parse_args()
    xharness.require_tools("Xvfb", "xdotool", "import")
    try:
        import pyatspi  # noqa: F401
    except ImportError:
        print("FAILED: no pyatspi for this Python (run scripts/install-deps test)",
              file=sys.stderr)
        return 1

    name = "screen-reader"
    os.makedirs(args.artifacts, exist_ok=True)
    # A game that never reaches the accessibility bus at start (seen rarely, on a machine loaded
    # by the sanitizers, with the registry's desktop empty) is started once more on fresh buses,
    # by a fresh process, since libatspi stays with the bus it first connected to. One that fails
    # again, or fails anything after it was found, fails the test.
    status = run_once(args, name, last=args.last_try)
    if status is not None:
        return status
    print(f"{name}: the game was not on the accessibility bus; starting it again",
          file=sys.stderr)
    sys.stderr.flush()
    os.execv(sys.executable, [sys.executable, os.path.abspath(__file__), *sys.argv[1:],
                              "--last-try"])


def run_once(args, name, last):
    """The whole test on its own buses: 0 or 1, or None when the game never reached the bus."""
    with xharness.XServer() as server, AccessibilityBuses(server) as buses:
        # pyatspi reads these when it first connects, which is after this point.
        os.environ["DISPLAY"] = server.display
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = buses.env["DBUS_SESSION_BUS_ADDRESS"]
        os.environ["AT_SPI_BUS_ADDRESS"] = buses.a11y_address
        game = xharness.Program([args.game], buses.env,
                                os.path.join(args.artifacts, name + ".log"))
        reader = None
        try:
            window = xharness.find_window(buses.env, game)
            session = xharness.Session(name, server, game, window, 1, args.artifacts)
            try:
                reader = Reader(session, game.pid, args.ping_window,
                                timeout=60.0 if last else 30.0)
            except NotOnTheBus as failure:
                if not last:
                    return None
                raise Failure(str(failure)) from None
            play(reader)
            play_from_the_keyboard(reader)
            game.check_alive("after the game")
        except Failure as failure:
            print(f"FAILED: {failure}", file=sys.stderr)
            print(f"game output:\n{game.output_tail()}", file=sys.stderr)
            return 1
        finally:
            if reader is not None:
                reader.close()
            game.stop()
    print(f"{name}: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
