#!/usr/bin/env python3
"""Starts the real game under a desktop's dark colour scheme and under another style, and checks
that its window shows exactly the picture it shows under neither.

The dark scheme comes the way a desktop hands it to every Qt program: through qt6ct, the Qt
settings tool, with its "darker" scheme chosen in a private settings folder and
QT_QPA_PLATFORMTHEME=qt6ct. A bare Qt window started the same way must turn dark first, so the
test knows that the scheme is really in force. The other style comes through QT_STYLE_OVERRIDE.
Each window is compared with the plain run's pixel for pixel, at start and with problem 1 set.
"""

import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_args  # noqa: E402
import xharness  # noqa: E402
from xharness import Failure  # noqa: E402

# Client pixels, from the window's table in twips (/15).
CLIENT = (0, 0, 681, 696)
SURFACE = (5, 5)  # no control reaches the window's top-left corner
CELL_40_BORDER = (192, 212)  # the left edge of the centre cell
CELL_40_INSIDE = (196, 212)  # between that edge and the cell's answer overlay
TITLE_LABEL = (421, 13)  # Label9's background, painted once the window is
SET_PROBLEM_BUTTON = (604, 64)
LABEL_11 = (192, 624, 473, 25)  # the address line, in 008000
LABEL_13 = (0, 656, 657, 33)  # the closing line, in 808000
# The time box: once a problem is set, its clock may have ticked further in one run than in the
# other. Its look is compared at start, when it shows the same text in both.
TIME_BOX = (472, 208, 153, 33)

SCHEMES = "/usr/share/qt6ct/colors"


def qt6ct_settings(folder):
    """A settings folder in which qt6ct gives Qt programs its darker colour scheme."""
    os.makedirs(os.path.join(folder, "qt6ct"))
    with open(os.path.join(folder, "qt6ct", "qt6ct.conf"), "w") as conf:
        # qt6ct also sets the application's font, at 12 points where it names none. The size of
        # the desktop's font is the player's to choose and not what this test is about, so it
        # names the font that Qt uses where no desktop names one.
        conf.write("[Appearance]\n"
                   f"color_scheme_path={SCHEMES}/darker.conf\n"
                   "custom_palette=true\n"
                   "style=Fusion\n"
                   "\n"
                   "[Fonts]\n"
                   'general="Sans Serif,9,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"\n')
    return {"QT_QPA_PLATFORMTHEME": "qt6ct", "XDG_CONFIG_HOME": folder}


def scheme_window_colour():
    """The window colour of the darker scheme, as RRGGBB."""
    with open(os.path.join(SCHEMES, "darker.conf")) as scheme:
        for line in scheme:
            if line.startswith("active_colors="):
                colours = [c.strip() for c in line.split("=", 1)[1].split(",")]
                # Roles in QPalette's order: WindowText, Button, Light, Midlight, Dark, Mid,
                # Text, BrightText, ButtonText, Base, Window, ...; each as #AARRGGBB.
                return colours[10][3:].upper()
    raise Failure(f"no active colours in {SCHEMES}/darker.conf")


def check_desktop_is_dark(server, bare_window, extra, artifacts):
    """A bare Qt window under the same settings shows the scheme's dark surface."""
    env = server.env(**extra)
    want = scheme_window_colour()
    program = xharness.Program([bare_window], env, os.path.join(artifacts, "look-bare.log"))
    try:
        window = xharness.find_window(server.env(), program)
        x, y = xharness.window_geometry(server.env(), window)[:2]
        deadline = time.monotonic() + 10
        while True:
            found = xharness.screenshot(server.env()).pixel(x + SURFACE[0], y + SURFACE[1])
            if found == want:
                return
            if time.monotonic() > deadline:
                raise Failure(f"a bare Qt window under qt6ct's darker scheme shows {found}, not "
                              f"the scheme's {want}: the desktop's palette does not reach Qt "
                              f"programs here, so this test would prove nothing; its output:\n"
                              + program.output_tail())
            time.sleep(0.1)
    finally:
        program.stop()


class Pictures:
    """The game's window at start and with problem 1 set, under one environment."""

    def __init__(self, name, server, game, ping_window, extra, artifacts):
        self.name = name
        self.server = server
        self.env = server.env(**extra)
        self.game_path = game
        self.ping_window = ping_window
        self.artifacts = artifacts

    def __enter__(self):
        # Off the window, so that every run starts with no control under the pointer.
        xharness.xdotool(self.server.env(), "mousemove", self.server.width - 1,
                         self.server.height - 1)
        self.program = xharness.Program([self.game_path], self.env,
                                        os.path.join(self.artifacts, f"look-{self.name}.log"))
        try:
            window = xharness.find_window(self.server.env(), self.program)
            self.session = xharness.Session("look", self.server, self.program,
                                            window, 1, self.artifacts)
            self.session.expect("painted", [("Label9's background", *TITLE_LABEL, "C0C000")],
                                timeout=15)
            # Whatever the desktop's theme set up to run once the event loop starts has run.
            self.sync("start")
        except BaseException:
            self.program.stop()
            raise
        return self

    def __exit__(self, *exc):
        self.program.stop()
        return False

    def sync(self, step):
        result = subprocess.run([self.ping_window, self.session.window, "10000"],
                                 env=self.server.env(), capture_output=True, text=True,
                                 timeout=60)
        if result.returncode != 0:
            self.session.fail(step, f"the game did not answer: {result.stderr.strip()}")

    def client(self, clock_running=False):
        """A screenshot and the bytes of the client area, the time box blanked while the clock
        runs."""
        shot = self.session.shot()
        data = bytearray(self.session.region(shot, *CLIENT))
        if clock_running:
            x, y, width, height = TIME_BOX
            for row in range(y, y + height):
                at = 3 * (row * CLIENT[2] + x)
                data[at:at + 3 * width] = bytes(3 * width)
        return shot, bytes(data)

    def set_problem(self):
        self.session.click(*SET_PROBLEM_BUTTON)
        self.session.expect("set problem 1", [("grey cell 40", 212, 212, "C0C0C0")])
        self.sync("set problem 1")


def expect_same(step, plain_shot, plain, pictures, clock_running=False, timeout=10.0):
    """Waits until the window's client area equals the plain run's, byte for byte.

    A text box's cursor blinks, so the two runs may need a few tries to meet in the same phase.
    """
    session = pictures.session
    deadline = time.monotonic() + timeout
    while True:
        shot, now = pictures.client(clock_running)
        if now == plain:
            return
        if time.monotonic() > deadline:
            named = [("the window's surface", *SURFACE), ("cell 40's left border", *CELL_40_BORDER),
                     ("inside cell 40", *CELL_40_INSIDE)]
            lines = [f"  {what} at ({x}, {y}): plain {session.pixel(plain_shot, x, y)}, "
                     f"here {session.pixel(shot, x, y)}" for what, x, y in named]
            width = CLIENT[2]
            differing = sum(now[i:i + 3] != plain[i:i + 3] for i in range(0, len(plain), 3))
            first = next(i // 3 for i in range(0, len(plain), 3) if now[i:i + 3] != plain[i:i + 3])
            session.fail(step, f"{differing} pixels differ from the plain run's, the first at "
                         f"({first % width}, {first // width}):\n" + "\n".join(lines), shot)
        time.sleep(0.2)


def ink(session, shot, rectangle, colour):
    """How many pixels of the client rectangle show exactly this colour."""
    x0, y0, width, height = rectangle
    return sum(session.pixel(shot, x, y) == colour
               for y in range(y0, y0 + height) for x in range(x0, x0 + width))


def check_plain(pictures):
    """The plain picture is the light one that the play test checks: a cheap guard against
    comparing two equally wrong pictures."""
    session = pictures.session
    shot, _ = pictures.client()
    for what, (x, y), want in (("the window's surface", SURFACE, "EFEFEF"),
                               ("cell 40's left border", CELL_40_BORDER, "000000"),
                               ("inside cell 40", CELL_40_INSIDE, "EFEFEF")):
        found = session.pixel(shot, x, y)
        if found != want:
            session.fail("plain picture", f"{what}: expected {want}, found {found}", shot)
    for what, rectangle, colour in (("Label11", LABEL_11, "008000"),
                                    ("Label13", LABEL_13, "808000")):
        if ink(session, shot, rectangle, colour) < 50:
            session.fail("plain picture", f"{what} shows hardly any text in {colour}", shot)


def main():
    args = e2e_args.parse(__doc__, "bare-window", "ping-window")
    xharness.require_tools("Xvfb", "xdotool", "import")
    if not os.path.isfile(os.path.join(SCHEMES, "darker.conf")):
        raise Failure("qt6ct is not installed (run scripts/install-deps test)")
    os.makedirs(args.artifacts, exist_ok=True)

    with tempfile.TemporaryDirectory() as settings, xharness.XServer() as server:
        desktops = [("dark colour scheme", qt6ct_settings(settings)),
                    ("Windows style", {"QT_STYLE_OVERRIDE": "windows"})]
        check_desktop_is_dark(server, args.bare_window, desktops[0][1], args.artifacts)
        common = (server, args.game, args.ping_window)
        with Pictures("plain", *common, {}, args.artifacts) as plain:
            check_plain(plain)
            plain_start = plain.client()
            plain.set_problem()
            plain_set = plain.client(clock_running=True)
        for name, extra in desktops:
            tag = name.replace(" ", "-")
            with Pictures(tag, *common, extra, args.artifacts) as pictures:
                expect_same(f"{name}, at start", *plain_start, pictures)
                pictures.set_problem()
                expect_same(f"{name}, problem 1 set", *plain_set, pictures, clock_running=True)
            print(f"{name}: the same picture")
    print("look: passed")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        sys.exit(1)
