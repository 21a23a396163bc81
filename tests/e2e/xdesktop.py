# SPDX-FileCopyrightText: 2026 The Quizarria developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""A private X desktop for the end-to-end tests: Xvfb, split into RandR monitors or left as the
one screen it starts with, a window manager (openbox) unless a test wants none, the desktop's
scale (Xft.dpi), keyboard layout and double-click interval, and the quiz started on it; the
pointer and the keys as a player uses them, through XTEST (xdotool), and what the X server saw,
recorded (xrecord.py). Everything started ends with the desktop.

    xdesktop.py [NAME=VALUE ...] -- COMMAND [ARGUMENT ...] [-- COMMAND [ARGUMENT ...]] ...
        runs each COMMAND in turn on such a desktop, one 1280x1024 screen with openbox and a
        session bus, the pointer out of the way, with the toolkit's settings given and no other,
        as a player's desktop would start the program; exits with the status of the first that
        fails, or 0. A check that the desktop offers what it must goes before the command it
        makes meaningful.
"""

import os
import subprocess
import sys
import tempfile
import time

from accessible import BRIDGE_ON
from marked import end_started
import xrecord
from Xlib import X

WAIT = 30  # seconds at most for a window to show what a click asks for: a bound for a hang, not a verdict
ASKED = 10  # seconds the server has to list the windows before they are asked again, within WAIT
HOLD = 1.5  # seconds a key is held down
# How far, in ms, the server may stamp a press of a multi-click from its meant moment after the
# press before it and still make the case meant: half the 150 ms between the quickest and the
# slowest double-clicks the tests make, so that each is nearer its own pace than the other's.
PACE_SLACK = 75


class Failure(Exception):
    pass


class NoAnswer(Failure):
    """The X server gave no answer to a question within its bound."""


class CaseNotMade(Exception):
    """The server's timestamps say the presses made another case than the one meant."""


def poll(what, ready, seconds=WAIT):
    """ready()'s first true result, asked again and again; a question the server gave no
    answer to is asked again too, until the bound."""
    deadline = time.monotonic() + seconds
    unanswered = None
    while True:
        try:
            result = ready()
        except NoAnswer as no:
            result, unanswered = None, no
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure("waited %d s for %s%s" % (seconds, what, "; %s" % unanswered if unanswered else ""))
        time.sleep(0.05)


class Desktop:
    """Xvfb with its monitors, openbox, and the quiz; all of it ends with the desktop.

    monitors: (x, y, width, height) each, made RandR monitors of a screen that holds them all; or
    None, and screen (width, height) is the server's one screen as it comes. dpi: Xft.dpi, the
    desktop's scale. double_click: the desktop's double-click interval in ms, as XSETTINGS
    publish it. window_manager: openbox, or nothing placing or framing the windows. layout: the
    keyboard layout (setxkbmap's name). accessible: the quiz talks to the session and
    accessibility buses this process runs under (accessible.py session). env: the environment
    everything starts with, a dict the desktop adds its DISPLAY to; by default the caller's without
    its toolkit, Wayland, bus and XDG settings, with a runtime folder of its own. wait: seconds the
    server and the window manager get to come up."""

    def __init__(self, monitors, dpi=None, double_click=None, screen=None, window_manager=True, layout=None,
                 accessible=False, env=None, wait=WAIT, name="quizarria-desktop"):
        self.monitors = monitors
        self.screen = screen
        self.dpi = dpi
        self.double_click = double_click
        self.window_manager = window_manager
        self.layout = layout
        self.record = None
        self.last_press = None  # the last button press the server saw, as it stamped it
        self.wait = wait
        self.work = tempfile.mkdtemp(prefix=name + "-")
        if env is None:
            env = {k: v for k, v in os.environ.items() if not k.startswith(("QT_", "WAYLAND", "DBUS_", "XDG_"))}
            runtime = os.path.join(self.work, "runtime")
            os.mkdir(runtime, 0o700)
            env["XDG_RUNTIME_DIR"] = runtime
        if accessible:
            env["DBUS_SESSION_BUS_ADDRESS"] = os.environ["DBUS_SESSION_BUS_ADDRESS"]
            env.update(BRIDGE_ON)
        self.env = env
        self.processes = []
        self.quiz = None

    def start(self, argv, **kwargs):
        kwargs.setdefault("env", self.env)
        process = subprocess.Popen(argv, **kwargs)
        self.processes.append(process)
        return process

    def run(self, *argv):
        """A command's output, or None where it failed or gave no answer within WAIT: a caller
        that polls asks again until its own bound, the others fail saying what they did."""
        try:
            done = subprocess.run(argv, env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                  text=True, timeout=WAIT)
        except subprocess.TimeoutExpired:
            print("xdesktop: %s gave no answer in %d s; %s" % (" ".join(argv), WAIT, self.holding()),
                  file=sys.stderr, flush=True)
            return None
        return done.stdout if done.returncode == 0 else None

    def holding(self):
        """Which client, if any, holds the X server grabbed, serving it alone, as the record saw;
        and what the server's process is doing, as the kernel tells it."""
        held = self.record.holding() if self.record else "the X server is not recorded yet"
        server = self.processes[0] if self.processes else None
        try:
            with open("/proc/%d/stat" % server.pid) as stat:
                fields = stat.read().rpartition(")")[2].split()
            with open("/proc/%d/wchan" % server.pid) as wchan:
                waits = wchan.read().strip() or "-"
        except (AttributeError, OSError):
            return held
        ticks = os.sysconf("SC_CLK_TCK")
        return "%s; Xvfb is in state %s (waiting in %s) after %.1f s of processor time" % (
            held, fields[0], waits, (int(fields[11]) + int(fields[12])) / ticks)

    def up(self):
        read_end, write_end = os.pipe()
        if self.monitors:
            width = max(x + w for x, _, w, _ in self.monitors)
            height = max(y + h for _, y, _, h in self.monitors)
        else:
            width, height = self.screen
        # -displayfd picks a free display and tells it once the server takes connections;
        # -noreset: the monitors and the resources are the server's state, which a reset would drop.
        with open(os.path.join(self.work, "xvfb.log"), "wb") as log:
            self.start(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % (width, height),
                        "-nolisten", "tcp", "-noreset"],
                       pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=log)
        os.close(write_end)
        with os.fdopen(read_end) as number:
            display_number = number.readline().strip()
        if not display_number:
            raise Failure("Xvfb did not start: " + self.log("xvfb.log"))
        self.env["DISPLAY"] = ":" + display_number
        poll("the X server", lambda: self.run("xdpyinfo") is not None, self.wait)
        for n, (x, y, w, h) in enumerate(self.monitors or []):
            # The first monitor takes the server's one output, the others none; 96 dpi.
            output = "screen" if n == 0 else "none"
            geometry = "%d/%dx%d/%d+%d+%d" % (w, round(w * 25.4 / 96), h, round(h * 25.4 / 96), x, y)
            if self.run("xrandr", "--setmonitor", "screen~%d" % (n + 1), geometry, output) is None:
                raise Failure("could not make monitor %d" % (n + 1))
        if self.monitors:
            listed = self.run("xrandr", "--listmonitors") or ""
            if not listed.startswith("Monitors: %d" % len(self.monitors)):
                raise Failure("the X server has not the monitors asked for: " + listed)
        if self.dpi:
            # As a desktop sets its scale for X11 programs, before any of them starts.
            merged = subprocess.run(["xrdb", "-nocpp", "-merge"], input="Xft.dpi: %d\n" % self.dpi,
                                    env=self.env, text=True, timeout=WAIT)
            if merged.returncode != 0:
                raise Failure("could not set Xft.dpi")
        if self.layout and self.run("setxkbmap", self.layout) is None:
            raise Failure("could not set the keyboard layout " + self.layout)
        self.record = xrecord.ServerRecord(self.env["DISPLAY"])
        if self.window_manager:
            with open(os.path.join(self.work, "wm.log"), "wb") as log:
                self.start(["openbox", "--sm-disable"], stdout=log, stderr=subprocess.STDOUT)
            try:
                check = poll("openbox", lambda: (self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK") or "")
                             .partition("window id # ")[2].split(), self.wait)
            except Failure:
                raise Failure("the window manager did not start: " + self.log("wm.log"))
            self.record.names[self.record.client_of(check[0])] = "the window manager"
        if self.double_click:
            self.set_double_click_interval()

    def log(self, name):
        try:
            with open(os.path.join(self.work, name), errors="replace") as log:
                return log.read().strip()
        except OSError:
            return ""

    def set_double_click_interval(self):
        """Sets the desktop's double-click interval as GNOME does, and checks the toolkit reads it."""
        settings = os.path.join(self.work, "xsettingsd.conf")
        with open(settings, "w") as conf:
            conf.write("Net/DoubleClickTime %d\n" % self.double_click)
        self.start(["xsettingsd", "-c", settings], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        poll("the desktop's settings daemon", lambda: self.record.selection_owned("_XSETTINGS_S0"))
        self.env["QT_QPA_PLATFORMTHEME"] = "gtk3"
        self.env["NO_AT_BRIDGE"] = "1"  # GTK's, which would look for an accessibility bus
        read = (self.run(os.environ["QUIZ_DESKTOP_HINTS"]) or "").strip()
        if read != str(self.double_click):
            raise Failure("the toolkit reads a double-click interval of %s ms, not the desktop's %d"
                          % (read or "no", self.double_click))

    def resize_monitor(self, n, geometry):
        """Gives a monitor another size, as a change of its resolution does: taken away and made
        anew under its name, as RandR lets a monitor be changed."""
        x, y, w, h = geometry
        name = "screen~%d" % (n + 1)
        output = "screen" if n == 0 else "none"
        size = "%d/%dx%d/%d+%d+%d" % (w, round(w * 25.4 / 96), h, round(h * 25.4 / 96), x, y)
        if self.run("xrandr", "--delmonitor", name) is None or \
                self.run("xrandr", "--setmonitor", name, size, output) is None:
            raise Failure("could not make monitor %d %dx%d" % (n + 1, w, h))
        self.monitors[n] = geometry

    def down(self):
        if self.record:
            self.record.close()
        end_started(self.processes)
        subprocess.run(["rm", "-rf", self.work], check=False)

    def start_quiz(self, quizarria, env=None):
        """Starts the quiz, with these variables added to the desktop's environment."""
        # Each game's errors kept after the next game starts, for the failure that ends the test.
        self.quiz = self.start([quizarria], stdout=subprocess.DEVNULL,
                               stderr=open(os.path.join(self.work, "quiz.err"), "ab"),
                               **({"env": dict(self.env, **env)} if env else {}))

    def quiz_errors(self):
        """Everything the quiz wrote to its error output, in every game so far."""
        return self.log("quiz.err")

    def quiz_ended(self):
        return self.quiz.poll() is not None

    def windows(self):
        """The quiz's viewable windows, by id, asked of the server in this process: a window
        destroyed while they are looked for is left out, not taken for an error. A question the
        server gives no answer to within ASKED is asked again, on a connection made anew; raises
        NoAnswer where none came within WAIT."""
        deadline = time.monotonic() + WAIT
        while True:
            listed = self.record.mapped_windows(self.quiz.pid, ASKED)
            if listed is not None:
                break
            print("xdesktop: the X server listed no windows within %d s; %s" % (ASKED, self.holding()),
                  file=sys.stderr, flush=True)
            if time.monotonic() > deadline:
                raise NoAnswer("the X server listed no windows of the quiz within %d s: %s" % (WAIT, self.holding()))
        if listed:
            self.record.names[self.record.client_of(str(listed[0]))] = "the quiz"
        return sorted(str(window) for window in listed)

    def alone(self, before):
        """The quiz's one mapped window where it has one, and it is another than before; else None."""
        windows = self.windows()
        return windows[0] if len(windows) == 1 and windows[0] != before else None

    def property(self, window, name):
        """A property of the window as xprop prints it after the "=", e.g. '"Quizarria"' with its
        quotes; None where the window has none."""
        printed = self.run("xprop", "-id", window, name) or ""
        return printed.partition(" = ")[2].strip() if " = " in printed else None

    def geometry(self, window):
        """The window's client area on the root: x, y, width, height."""
        info = self.run("xwininfo", "-id", window) or ""
        fields = {}
        for line in info.splitlines():
            key, _, value = line.strip().partition(":")
            fields[key] = value.strip()
        try:
            return tuple(int(fields[key]) for key in (
                "Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))
        except (KeyError, ValueError):
            return None

    def frame(self, window):
        """The window's frame on the root, as the window manager tells it: x, y, width, height."""
        extents = self.run("xprop", "-id", window, "_NET_FRAME_EXTENTS") or ""
        geometry = self.geometry(window)
        if not geometry:
            return None
        x, y, w, h = geometry
        try:
            left, right, top, bottom = (int(n) for n in extents.partition("=")[2].split(","))
        except ValueError:
            return None
        return x - left, y - top, w + left + right, h + top + bottom

    def picture(self, window, path):
        """Takes a picture of the window as the X server shows it, uncompressed (PPM), so that
        comparing it is quick; false where none could be taken."""
        return self.run("import", "-window", window, "ppm:" + path) is not None

    def pointer(self, x, y):
        # Over a window, xdotool's --sync waits for a motion, which never comes where the pointer
        # already is: a second click on the same spot.
        if (self.run("xdotool", "getmouselocation", "--shell") or "").split()[:2] == ["X=%d" % x, "Y=%d" % y]:
            return
        if self.run("xdotool", "mousemove", "--sync", str(x), str(y)) is None:
            raise Failure("could not move the pointer to %d,%d" % (x, y))

    def press(self, window, *keys):
        """Presses keys, one after another, on the window, which takes the keyboard focus first."""
        if self.run("xdotool", "windowfocus", "--sync", window) is None or \
                self.run("xdotool", "key", "--delay", "50", *keys) is None:
            raise Failure("could not press %s on the window showing" % " ".join(keys))

    def type(self, window, text):
        """Types text into the window, which takes the keyboard focus first, in the server's layout."""
        if self.run("xdotool", "windowfocus", "--sync", window) is None or \
                self.run("xdotool", "type", "--delay", "20", text) is None:
            raise Failure("could not type %r into the window" % text)

    def click(self, window, box, clicks=((0, 0.01),), point=(0.5, 0.5)):
        """Clicks a point of a box of the window's client area, its middle unless said otherwise
        (fractions of its width and height), once or as a player's multi-click: (press, release)
        moments from the first press, and the button if not the left. One command plays them
        all, so that they keep their pace on a loaded machine. Gives back the presses as the
        server stamped them."""
        place = self.geometry(window)
        if not place:
            raise Failure("could not tell where window %s is, to click it" % window)
        x, y, _, _ = place
        left, top, width, height = box
        self.pointer(x + left + int(width * point[0]), y + top + int(height * point[1]))
        if self.double_click and self.last_press:
            # A click of its own starts past the interval, by the server's clock.
            self.record.wait_past(self.last_press.time, self.double_click + 50)
        commands = []
        now = 0.0
        for press, release, *button in clicks:
            commands += chained([(press - now, release - now)], "mousedown", "mouseup", (button or ["1"])[0])
            now = release
        mark = self.record.mark()
        if self.run("xdotool", *commands) is None:
            raise Failure("could not click")
        seen = self.record.inputs(mark, (X.ButtonPress, X.ButtonRelease), 2 * len(clicks))
        presses = [each for each in seen if each.kind == X.ButtonPress]
        before, self.last_press = self.last_press, presses[-1]
        return before, presses

    def multi_click(self, window, box, clicks, point=(0.5, 0.5)):
        """Clicks as click() does, and raises CaseNotMade where the server's timestamps put a
        press outside the gap the clicks mean: each press the rest of a multi-click when it
        follows one of the same button, else a click of its own, by the desktop's interval; and
        each press of the case within PACE_SLACK of its moment after the press before it."""
        before, presses = self.click(window, box, clicks, point)
        buttons = [int((button or ["1"])[0]) for _, _, *button in clicks]
        previous = before
        for n, press in enumerate(presses):
            gap = press.time - previous.time if previous else None
            continues = previous is not None and previous.detail == press.detail and gap < self.double_click
            if continues != (n > 0 and buttons[n - 1] == buttons[n]):
                raise CaseNotMade("press %d of %d came %s ms after the press before it, by the X server's clock: "
                                  "%s the desktop's %d ms" % (n + 1, len(presses), gap,
                                                             "within" if continues else "outside", self.double_click))
            meant = n > 0 and round((clicks[n][0] - clicks[n - 1][0]) * 1000)
            if n > 0 and abs(gap - meant) > PACE_SLACK:
                raise CaseNotMade("press %d of %d came %d ms after the press before it, by the X server's clock, "
                                  "not the %d ms meant" % (n + 1, len(presses), gap, meant))
            previous = press
        return [press.time - presses[0].time for press in presses]

    def settle(self):
        """Waits until the quiz has taken in every event sent it and drawn what they made; needs
        the window manager, whose pings the quiz answers."""
        def shown():
            windows = poll("a window of the quiz, or its end", lambda: self.windows() or self.quiz_ended())
            return [] if windows is True else windows

        self.record.settle(shown)

    def hold(self, key, seconds=HOLD):
        """Holds a key down, as a player does, for X to repeat it; fails where the server made no
        repeat, as the case is then a key pressed once."""
        mark = self.record.mark()
        if self.run("xdotool", *chained([(0, seconds)], "keydown", "keyup", key)) is None:
            raise Failure("could not hold " + key)
        # Every key pressed let go (a chord, alt+Right, presses two); the last one pressed repeats.
        seen = self.record.inputs(mark, (X.KeyPress, X.KeyRelease), 2)
        while len({each.detail for each in seen if each.kind == X.KeyPress}) > \
                sum(1 for each in seen if each.kind == X.KeyRelease):
            seen = self.record.inputs(mark, (X.KeyPress, X.KeyRelease), len(seen) + 1)
        presses = [each for each in seen if each.kind == X.KeyPress]
        repeats = len(presses) - len({each.detail for each in presses})
        if repeats < 1:
            raise Failure("%s held %.1f s was not repeated by the X server: the key was not held" % (key, seconds))
        return repeats


def chained(presses, down, up, what):
    """xdotool's commands for presses and releases at these moments (seconds from the first)."""
    commands = []
    now = 0.0
    for press, release in presses:
        for at, command in ((press, down), (release, up)):
            if at > now:
                commands += ["sleep", "%.3f" % (at - now)]
                now = at
            commands += [command, what]
    return commands


def monitor_of(desktop, geometry):
    """The monitor that holds the centre of a window's geometry, by its index; None for none."""
    x, y, w, h = geometry
    cx, cy = x + w / 2, y + h / 2
    for n, (mx, my, mw, mh) in enumerate(desktop.monitors):
        if mx <= cx < mx + mw and my <= cy < my + mh:
            return n
    return None


def placed_on(frame, monitor, slack=1):
    """Whether a frame is where a screen belongs on the monitor: centred on it along each side it
    fits, give or take the pixels of rounding; along one it does not fit, on its left or top edge."""
    for start, size, low, length in ((frame[0], frame[2], monitor[0], monitor[2]),
                                     (frame[1], frame[3], monitor[1], monitor[3])):
        if abs(start - (low + (length - size) // 2 if size <= length else low)) > slack:
            return False
    return True


def within(inner, outer):
    x, y, w, h = inner
    ox, oy, ow, oh = outer
    return ox <= x and oy <= y and x + w <= ox + ow and y + h <= oy + oh


def run_on_desktop(argv):
    """The command line's NAME=VALUE settings and commands, run in turn on a desktop of its own."""
    split = argv.index("--") if "--" in argv else len(argv)
    commands = [[]]
    for word in argv[split + 1:]:
        if word == "--":
            commands.append([])
        else:
            commands[-1].append(word)
    if split == len(argv) or not all(commands):
        print("usage: xdesktop.py [NAME=VALUE ...] -- COMMAND [ARGUMENT ...] [-- COMMAND [ARGUMENT ...]] ...",
              file=sys.stderr)
        return 2
    settings = dict(setting.partition("=")[::2] for setting in argv[:split])
    desktop = Desktop(None, screen=(1280, 1024))
    try:
        desktop.up()
        bus = desktop.start(["dbus-daemon", "--session", "--nofork", "--print-address=1"], stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL)
        address = bus.stdout.readline().decode().strip()
        if not address:
            raise Failure("the session bus did not start")
        # A pointer over a button would draw it hovered.
        desktop.run("xdotool", "mousemove", "0", "0")
        env = {k: v for k, v in desktop.env.items() if k != "GTK_THEME"}
        env.update(settings, DBUS_SESSION_BUS_ADDRESS=address)
        for command in commands:
            status = subprocess.run(command, env=env).returncode
            if status != 0:
                return status
        return 0
    except Failure as failure:
        print("xdesktop: %s" % failure, file=sys.stderr)
        return 1
    finally:
        desktop.down()


if __name__ == "__main__":
    sys.exit(run_on_desktop(sys.argv[1:]))
