#!/usr/bin/env python3
"""Plays the real game as a Wayland client and hears its bell in a private sound server.

The game starts under Weston with no X display and no QT_QPA_PLATFORM, so Qt can only take its
Wayland platform, which has no bell: every mistake must play the sound theme's bell instead.
Weston runs on its X11 back end inside a private Xvfb, so that a test can click: the headless
back end has no seat, and the module of Weston's own tests that would give it one is not
packaged. xdotool's clicks reach Weston as X events and the game as Wayland pointer events, and
Weston's output is read pixel by pixel off Xvfb's screen. A private PulseAudio whose only sink is a null sink takes the sounds; each new
sink input in it is a bell heard.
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
from play_test import (CELL_CENTRE, CLIENT_SIZE, GREY, MESSAGE_BACKGROUND,  # noqa: E402
                       MESSAGE_CORNER, MISTAKES_BOX, SELECTED_SWATCH_CENTRE, SET_PROBLEM_BUTTON,
                       SWATCH_CENTRE, TITLE_LABEL)
from xharness import Failure  # noqa: E402

# Weston's output, an X window at the top left of Xvfb's screen. Its kiosk shell shows the game's
# fixed-size window unframed, in the middle of the output.
OUTPUT_SIZE = (1000, 800)
# Weston draws the pointer into its output, so between clicks the pointer rests on the window's
# bare bottom-right corner, away from every pixel a check reads.
POINTER_REST = (660, 676)
# The theme's sound for the window system's bell, which falls back to the freedesktop theme's
# plain bell.
BELL_EVENT = "bell-window-system"
BELL_FILE = "/sounds/freedesktop/stereo/bell.oga"


def wait_for_socket(path, program, timeout=20):
    deadline = time.monotonic() + timeout
    while not os.path.exists(path):
        program.check_alive("before making its socket")
        if time.monotonic() > deadline:
            raise Failure(f"{program.argv[0]} made no socket {path} in {timeout} s; its output:\n"
                          + program.output_tail())
        time.sleep(0.05)


def start_weston(server, runtime, log_path):
    env = server.env(XDG_RUNTIME_DIR=runtime)
    weston = xharness.Program(
        ["weston", "--backend=x11-backend.so", "--use-pixman", "--shell=kiosk-shell.so",
         "--no-config", "--idle-time=0", f"--width={OUTPUT_SIZE[0]}",
         f"--height={OUTPUT_SIZE[1]}", "--socket=wayland-test"], env, log_path)
    wait_for_socket(os.path.join(runtime, "wayland-test"), weston)
    return weston


class SoundServer:
    """A private PulseAudio on a socket of its own, with a null sink and nothing else."""

    def __init__(self, directory, log_path):
        socket = os.path.join(directory, "native")
        self.client_env = {"PULSE_SERVER": "unix:" + socket,
                           "XDG_CONFIG_HOME": os.path.join(directory, "config")}
        env = dict(os.environ, HOME=directory, XDG_RUNTIME_DIR=directory, **self.client_env)
        # It would otherwise register itself on the session bus of whoever runs the test.
        env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + os.path.join(directory, "no-bus")
        env.pop("DISPLAY", None)
        self.process = xharness.Program(
            ["pulseaudio", "-n", "--daemonize=no", "--use-pid-file=no", "--system=no",
             "--exit-idle-time=-1", "--realtime=no", "--high-priority=no",
             "--log-target=stderr", "-L", "module-null-sink sink_name=bell_sink",
             "-L", f"module-native-protocol-unix socket={socket} auth-anonymous=1"],
            env, log_path)
        wait_for_socket(socket, self.process)

    def pactl(self, *args):
        return xharness.run_tool(dict(os.environ, **self.client_env), "pactl", *args)

    def stop(self):
        self.process.stop()


class SinkInputWatch(xharness.LineCounter):
    """Counts the sink inputs made in the sound server, as `pactl subscribe` reports them."""

    def __init__(self, sound):
        process = subprocess.Popen(["pactl", "subscribe"],
                                   env=dict(os.environ, **sound.client_env),
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        super().__init__(process, lambda line: line.startswith("Event 'new' on sink-input"))
        # Only an event seen says that the subscription is in place, so none is missed later.
        deadline = time.monotonic() + 20
        volume = 90
        while self.lines() == 0:
            if time.monotonic() > deadline:
                raise Failure("pactl subscribe reported nothing")
            sound.pactl("set-sink-volume", "bell_sink", f"{volume}%")
            volume = 180 - volume
            time.sleep(0.2)


def client_area(shot):
    """(x, y, width, height) of what stands out from the output's background, or None."""
    background = bytes.fromhex(shot.pixel(0, 0))
    width, height = OUTPUT_SIZE
    stride = 3 * shot.width
    empty_row = background * width
    left, top, right, bottom = width, None, -1, None
    for y in range(height):
        row = shot.rgb[y * stride:y * stride + 3 * width]
        if row == empty_row:
            continue
        top = y if top is None else top
        bottom = y
        first = next(x for x in range(width) if row[3 * x:3 * x + 3] != background)
        last = next(x for x in reversed(range(width)) if row[3 * x:3 * x + 3] != background)
        left, right = min(left, first), max(right, last)
    if top is None:
        return None
    return left, top, right - left + 1, bottom - top + 1


def find_window(env, game, timeout=30):
    """The top left of the game's painted window on the screen."""
    # The pointer starts in the middle of the output, inside where the window will be.
    xharness.xdotool(env, "mousemove", OUTPUT_SIZE[0] // 2, OUTPUT_SIZE[1] // 2)
    deadline = time.monotonic() + timeout
    while True:
        game.check_alive("before showing its window")
        shot = xharness.screenshot(env)
        area = client_area(shot)
        if area is not None and area[2:] == CLIENT_SIZE:
            label = shot.pixel(area[0] + TITLE_LABEL[0], area[1] + TITLE_LABEL[1])
            if label == "C0C000":
                return area[:2]
        if time.monotonic() > deadline:
            raise Failure(f"no painted window of {CLIENT_SIZE} after {timeout} s; "
                          f"the output shows {area}")
        time.sleep(0.1)


class WaylandSession(xharness.Session):
    """The game's window in Weston's output, with its bells counted in the sound server."""

    def __init__(self, sink_inputs, *args, **kwargs):
        super().__init__(*args, **kwargs)
        self.sink_inputs = sink_inputs

    def click(self, x, y, button=1):
        xharness.xdotool(self.env, "mousemove", *self.screen_point(x, y), "click", button,
                         "mousemove", *self.screen_point(*POINTER_REST))

    def click_all(self, points):
        """Clicks the points one after the other at once, in one run of xdotool."""
        steps = []
        for point in points:
            steps += ["mousemove", *self.screen_point(*point), "click", 1]
        xharness.xdotool(self.env, *steps, "mousemove", *self.screen_point(*POINTER_REST))

    def expect_bells(self, step, count, settle=0.5):
        """Waits for count bells in all, then a little longer for a surplus one."""
        self.sink_inputs.wait_for(count, 10.0)
        found = self.sink_inputs.wait_for(count + 1, settle)
        if found != count:
            self.fail(step, f"expected {count} bells in all, heard {found}")


def play(session):
    session.expect("start", [
        ("Label9's background", *TITLE_LABEL, "C0C000"),
        ("message label's background", *MESSAGE_CORNER, MESSAGE_BACKGROUND),
        ("selected-colour swatch", *SELECTED_SWATCH_CENTRE, "00C000"),
    ])

    session.click(*SET_PROBLEM_BUTTON)
    session.expect("set problem 1", [
        ("grey cell 0", *CELL_CENTRE[0], GREY),
        ("given cell 2", *CELL_CENTRE[2], "0000FF"),
        ("grey centre cell 40", *CELL_CENTRE[40], GREY),
    ])
    session.click(*SWATCH_CENTRE[4])
    shot = session.expect("pick cyan", [("selected-colour swatch", *SELECTED_SWATCH_CENTRE,
                                          "00FFFF")])
    mistakes = session.region(shot, *MISTAKES_BOX)

    session.click(*CELL_CENTRE[40])
    session.expect("right move fills cell 40", [("cell 40", *CELL_CENTRE[40], "00FFFF")])
    # The move is handled once the cell shows its colour; a bell it rang would follow within
    # moments.
    session.expect_bells("right move", 0, settle=1.0)

    session.click(*CELL_CENTRE[41])
    mistakes = session.wait_change("wrong move changes the mistakes box", MISTAKES_BOX, mistakes)
    session.expect_bells("wrong move on cell 41", 1)

    # Given cells, each a mistake, clicked faster than a sound plays: no bell may be lost.
    session.click_all([CELL_CENTRE[2], CELL_CENTRE[3], CELL_CENTRE[4]])
    session.expect_bells("three quick mistakes on given cells", 4)
    session.expect("cells after the mistakes", [
        ("grey cell 41", *CELL_CENTRE[41], GREY),
        ("given cell 2", *CELL_CENTRE[2], "0000FF"),
    ])


def check_bell_sound(sound):
    """The sound played is the bell of the freedesktop theme, kept in the server's cache."""
    samples = sound.pactl("list", "samples")
    blocks = re.split(r"^Sample #", samples, flags=re.M)
    bell = [block for block in blocks if re.search(rf"^\s*Name: {BELL_EVENT}$", block, re.M)]
    if not bell:
        raise Failure(f"no sample {BELL_EVENT} in the sound server; it holds:\n{samples}")
    match = re.search(r'^\s*media\.filename = "(.*)"$', bell[0], re.M)
    if match is None or not match.group(1).endswith(BELL_FILE):
        raise Failure(f"the sample {BELL_EVENT} is not the theme's bell:\n{bell[0]}")


def main():
    args = e2e_args.parse(__doc__)
    xharness.require_tools("Xvfb", "xdotool", "import", "weston", "pulseaudio", "pactl")

    name = "play-wayland"
    os.makedirs(args.artifacts, exist_ok=True)

    def log(program):
        return os.path.join(args.artifacts, f"{name}-{program}.log")

    programs = []
    with tempfile.TemporaryDirectory() as scratch, xharness.XServer() as server:
        runtime = os.path.join(scratch, "runtime")
        sound_dir = os.path.join(scratch, "sound")
        # Wayland and PulseAudio both want their runtime folder to be the user's alone.
        os.mkdir(runtime, 0o700)
        os.mkdir(sound_dir, 0o700)
        game = None
        try:
            programs.append(start_weston(server, runtime, log("weston")))
            sound = SoundServer(sound_dir, log("pulseaudio"))
            programs.append(sound)
            sink_inputs = SinkInputWatch(sound)
            programs.append(sink_inputs)

            env = server.env(WAYLAND_DISPLAY="wayland-test", XDG_RUNTIME_DIR=runtime,
                             XDG_SESSION_TYPE="wayland", **sound.client_env)
            for variable in ("DISPLAY", "QT_QPA_PLATFORM", "CANBERRA_DRIVER", "CANBERRA_DEVICE"):
                env.pop(variable, None)
            game = xharness.Program([args.game], env, log("game"))
            programs.append(game)

            origin = find_window(server.env(), game)
            session = WaylandSession(sink_inputs, name, server, game, None, 1, args.artifacts,
                                     origin=origin)
            play(session)
            check_bell_sound(sound)
            game.check_alive("after the game")
            if "bell sound" in game.output_tail():
                raise Failure("the game reported a failed bell:\n" + game.output_tail())
        except Failure as failure:
            print(f"FAILED: {failure}", file=sys.stderr)
            if game is not None:
                print(f"game output:\n{game.output_tail()}", file=sys.stderr)
            return 1
        finally:
            for program in reversed(programs):
                program.stop()
    print(f"{name}: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
