"""Runs a program in a private X server and looks at the screen the way a player would.

Shared by the end-to-end tests, the soak and the start-up benchmark. Standard library only; the
outside tools are Xvfb, xdotool, xprop and ImageMagick's import.
"""

import os
import re
import select
import shutil
import signal
import struct
import subprocess
import tempfile
import threading
import time
import zlib

# Variables that would change how Qt scales, places or feeds the window; every run starts from
# none of them, and a test that wants one sets it on purpose.
_QT_VARIABLES_TO_DROP = (
    "QT_SCALE_FACTOR",
    "QT_SCREEN_SCALE_FACTORS",
    "QT_AUTO_SCREEN_SCALE_FACTOR",
    "QT_ENABLE_HIGHDPI_SCALING",
    "QT_SCALE_FACTOR_ROUNDING_POLICY",
    "QT_FONT_DPI",
    "QT_QPA_PLATFORMTHEME",
    "QT_STYLE_OVERRIDE",
    "QT_IM_MODULE",
    "XMODIFIERS",
    "WAYLAND_DISPLAY",
)


class Failure(Exception):
    """A check that did not hold; the message says what was expected and what was found."""


def require_tools(*names):
    missing = [name for name in names if shutil.which(name) is None]
    if missing:
        raise Failure("missing tools: " + ", ".join(missing) + " (run scripts/install-deps test)")


class XServer:
    """An Xvfb on a display number of its own choosing, at 96 DPI, with no window manager.

    Its clients also share an empty config folder of their own, so that no choice the user
    saved (number marks) changes what they show, and each client has empty folders for the saved
    game and the records.
    """

    def __init__(self, width=1280, height=1024):
        self.width = width
        self.height = height
        self.display = None
        self.config_home = None
        self._process = None

    def __enter__(self):
        require_tools("Xvfb")
        read_end, write_end = os.pipe()
        self._process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
             f"{self.width}x{self.height}x24", "-dpi", "96", "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 20
        try:
            while not number.endswith(b"\n"):
                left = deadline - time.monotonic()
                if left <= 0 or self._process.poll() is not None:
                    raise Failure("Xvfb did not report a display number")
                if select.select([read_end], [], [], left)[0]:
                    chunk = os.read(read_end, 32)
                    if not chunk:
                        raise Failure("Xvfb closed its display pipe without a number")
                    number += chunk
        except BaseException:
            self._stop()
            raise
        finally:
            os.close(read_end)
        self.display = ":" + number.decode().strip()
        self.config_home = tempfile.mkdtemp(prefix="irodorin-config-")
        return self

    def __exit__(self, *exc):
        self._stop()
        if self.config_home is not None:
            shutil.rmtree(self.config_home, ignore_errors=True)
        return False

    def _stop(self):
        if self._process is not None and self._process.poll() is None:
            self._process.terminate()
            try:
                self._process.wait(10)
            except subprocess.TimeoutExpired:
                self._process.kill()
                self._process.wait()

    def env(self, **extra):
        """The environment for a client of this server."""
        env = {k: v for k, v in os.environ.items() if k not in _QT_VARIABLES_TO_DROP}
        env["DISPLAY"] = self.display
        env["QT_QPA_PLATFORM"] = "xcb"
        env["XDG_CONFIG_HOME"] = self.config_home
        # Nothing kept from one client to the next, so no test sees another's game or records; a
        # test of what the game keeps names its own folders.
        kept = tempfile.mkdtemp(prefix="kept-", dir=self.config_home)
        env["XDG_STATE_HOME"] = os.path.join(kept, "state")
        env["XDG_DATA_HOME"] = os.path.join(kept, "data")
        # A desktop session's UTF-8 locale on every machine. Under the C locale Xlib cannot
        # encode the window's Japanese caption into the legacy WM_NAME, and xprop could not
        # print it.
        env["LC_ALL"] = "C.UTF-8"
        # No session bus unless a test starts its own: otherwise the game's accessibility bridge
        # would talk to the developer's desktop, or have D-Bus start a daemon that outlives the
        # test.
        env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + os.path.join(self.config_home, "no-bus")
        env.update(extra)
        return env


def run_tool(env, *args, timeout=30):
    result = subprocess.run(args, env=env, capture_output=True, text=True, timeout=timeout)
    if result.returncode != 0:
        raise Failure(f"{args[0]} failed ({result.returncode}): {result.stderr.strip()}")
    return result.stdout


def _default_stop_signals():
    """The game leaves a stop signal ignored when it started so; a test run as a shell's
    background job (SIGINT ignored) or under nohup (SIGHUP) starts it as from a terminal."""
    for number in (signal.SIGINT, signal.SIGHUP):
        signal.signal(number, signal.SIG_DFL)


class Program:
    """A client of the X server; its error output goes to a file, for the failure report."""

    def __init__(self, argv, env, log_path):
        self.argv = argv
        self.env = env
        self._log = open(log_path, "w+b")
        self.log_path = log_path
        self.process = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL,
                                        stdout=self._log, stderr=subprocess.STDOUT,
                                        preexec_fn=_default_stop_signals)
        self.pid = self.process.pid

    def alive(self):
        return self.process.poll() is None

    def check_alive(self, when):
        if not self.alive():
            status = describe_status(self.process.returncode)
            raise Failure(f"{self.argv[0]} ended {when} with {status}; its output:\n"
                          + self.output_tail())

    def output_tail(self, limit=4000):
        self._log.flush()
        with open(self.log_path, "rb") as log:
            text = log.read().decode(errors="replace")
        return text[-limit:] if text else "(none)"

    def rss_kib(self):
        with open(f"/proc/{self.pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        raise Failure("no VmRSS in /proc status")

    def stop(self):
        if self.alive():
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self._log.close()


def describe_status(code):
    if code is None:
        return "no status yet"
    if code < 0:
        return f"signal {signal.Signals(-code).name}"
    return f"exit status {code}"


def find_window(env, program, timeout=30):
    """The one visible top-level window of the program, once it is mapped."""
    deadline = time.monotonic() + timeout
    while True:
        program.check_alive("before showing a window")
        result = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(program.pid)],
                                env=env, capture_output=True, text=True, timeout=30)
        windows = result.stdout.split()
        if len(windows) == 1:
            return windows[0]
        if len(windows) > 1:
            raise Failure(f"expected one visible window, found {len(windows)}: {windows}")
        if time.monotonic() > deadline:
            raise Failure(f"no visible window after {timeout} s")
        time.sleep(0.05)


def window_geometry(env, window):
    """(x, y, width, height) of a window as the X server places it."""
    text = run_tool(env, "xdotool", "getwindowgeometry", "--shell", window)
    values = dict(line.split("=", 1) for line in text.split() if "=" in line)
    return tuple(int(values[key]) for key in ("X", "Y", "WIDTH", "HEIGHT"))


def window_property(env, window, name):
    """The value of a text property of the window, decoded, or None when it is not set."""
    result = subprocess.run(["xprop", "-notype", "-id", window, name], env=env,
                            capture_output=True, timeout=30)
    if result.returncode != 0:
        raise Failure(f"xprop failed: {result.stderr.decode(errors='replace').strip()}")
    match = re.match(re.escape(name).encode() + rb' = "(.*)"\s*$', result.stdout, re.S)
    if match is None:
        return None
    # xprop escapes quotes, backslashes and control characters (octal); undo that so that the
    # caption compares character for character.
    raw = re.sub(rb"\\([0-7]{3}|.)",
                 lambda m: bytes([int(m.group(1), 8)]) if len(m.group(1)) == 3 else m.group(1),
                 match.group(1))
    return raw.decode("utf-8", errors="replace")


class Shot:
    """One screenshot of the whole screen, read pixel by pixel."""

    def __init__(self, width, height, rgb):
        self.width = width
        self.height = height
        self.rgb = rgb

    def pixel(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            return "off-screen"
        at = 3 * (y * self.width + x)
        return self.rgb[at:at + 3].hex().upper()

    def region(self, x, y, width, height):
        rows = []
        for row in range(y, y + height):
            at = 3 * (row * self.width + x)
            rows.append(self.rgb[at:at + 3 * width])
        return b"".join(rows)

    def save_png(self, path):
        stride = 3 * self.width
        raw = b"".join(b"\0" + self.rgb[row * stride:(row + 1) * stride]
                       for row in range(self.height))

        def chunk(kind, data):
            return (struct.pack(">I", len(data)) + kind + data
                    + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

        with open(path, "wb") as png:
            png.write(b"\x89PNG\r\n\x1a\n"
                      + chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height,
                                                   8, 2, 0, 0, 0))
                      + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def screenshot(env):
    # Without -silent, import rings the X bell after every grab, and the tests listen for bells.
    data = subprocess.run(["import", "-silent", "-window", "root", "-depth", "8", "ppm:-"],
                          env=env, capture_output=True, timeout=60, check=True).stdout
    # A binary PPM: "P6", width, height, maximum, each after blanks, then one blank and the pixels.
    fields = []
    at = 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    at += 1
    if fields[0] != b"P6" or fields[3] != b"255":
        raise Failure(f"unexpected screenshot format {fields}")
    width, height = int(fields[1]), int(fields[2])
    return Shot(width, height, data[at:at + 3 * width * height])


def xdotool(env, *args):
    """Runs one chain of xdotool commands; many events go out in one process."""
    run_tool(env, "xdotool", *[str(arg) for arg in args], timeout=120)


class LineCounter:
    """Counts the lines of a process's output that tell of an event, as they arrive.

    A thread reads the process's text output; `counts(line)` says which lines are events.
    """

    def __init__(self, process, counts):
        self._process = process
        self._counts = counts
        self._lines = 0
        self._count = 0
        self._lock = threading.Lock()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self._process.stdout:
            with self._lock:
                self._lines += 1
                if self._counts(line):
                    self._count += 1

    def lines(self):
        with self._lock:
            return self._lines

    def count(self):
        with self._lock:
            return self._count

    def wait_for(self, count, timeout):
        """The count once it reaches count or the time is up."""
        deadline = time.monotonic() + timeout
        while self.count() < count and time.monotonic() < deadline:
            time.sleep(0.02)
        return self.count()

    def stop(self):
        self._process.terminate()
        self._process.wait()


class BellWatch(LineCounter):
    """Counts the X server's bells, as reported by the bell_watch helper."""

    def __init__(self, path, env):
        process = subprocess.Popen([path], env=env, stdout=subprocess.PIPE, text=True)
        if process.stdout.readline().strip() != "ready":
            raise Failure("bell_watch did not start")
        super().__init__(process, lambda line: line.strip() == "bell")


class Session:
    """The program's window on a private screen: clicks and pixel checks in client coordinates.

    Every check polls the screen until it holds or its time is up, so that no test depends on
    how fast the program repaints (a busy machine may take seconds); a failed check keeps its
    screenshot in the artifacts folder.
    """

    def __init__(self, name, server, program, window, scale, artifacts, origin=None):
        self.name = name
        self.env = server.env()
        self.program = program
        self.window = window
        self.scale = scale
        self.artifacts = artifacts
        # The client area's top left on the screen; a Wayland client's window, which the X server
        # does not know, gives it here.
        self.origin = origin or window_geometry(self.env, window)[:2]

    def screen_point(self, x, y):
        return self.origin[0] + x * self.scale, self.origin[1] + y * self.scale

    def click(self, x, y, button=1):
        xdotool(self.env, "mousemove", *self.screen_point(x, y), "click", button)

    def shot(self):
        return screenshot(self.env)

    def pixel(self, shot, x, y):
        return shot.pixel(*self.screen_point(x, y))

    def region(self, shot, x, y, width, height):
        """The bytes of a client rectangle, to tell whether anything in it changed."""
        return shot.region(*self.screen_point(x, y), width * self.scale, height * self.scale)

    def wait_change(self, step, rectangle, before, timeout=10.0):
        """Waits until the client rectangle differs from before; returns its new bytes."""
        deadline = time.monotonic() + timeout
        while True:
            self.program.check_alive(f"during '{step}'")
            shot = self.shot()
            now = self.region(shot, *rectangle)
            if now != before:
                return now
            if time.monotonic() > deadline:
                self.fail(step, f"client rectangle {rectangle} did not change in {timeout} s", shot)
            time.sleep(0.1)

    def fail(self, step, message, shot=None):
        if shot is None:
            shot = self.shot()
        os.makedirs(self.artifacts, exist_ok=True)
        file_name = re.sub(r"[^A-Za-z0-9]+", "-", f"{self.name} {step}").strip("-") + ".png"
        path = os.path.join(self.artifacts, file_name)
        shot.save_png(path)
        raise Failure(f"{step}: {message}\n  screenshot kept at {path}")

    def expect(self, step, checks, timeout=10.0):
        """Waits until every (what, x, y, RRGGBB) check shows its colour; returns the shot."""
        deadline = time.monotonic() + timeout
        while True:
            self.program.check_alive(f"during '{step}'")
            shot = self.shot()
            wrong = [(what, x, y, want, self.pixel(shot, x, y)) for what, x, y, want in checks]
            wrong = [row for row in wrong if row[3] != row[4]]
            if not wrong:
                return shot
            if time.monotonic() > deadline:
                lines = [f"  {what} at client ({x}, {y}): expected {want}, found {found}"
                         for what, x, y, want, found in wrong]
                self.fail(step, "wrong colours after %.1f s:\n" % timeout + "\n".join(lines), shot)
            time.sleep(0.1)
