#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Quizarria developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""A whole game by keys on GNOME's own compositor, as a player on Debian's default desktop meets it.

Mutter runs headless on a private session bus with one 1024x768 monitor and Xwayland, as a GNOME
session has them; the quiz starts with that session's WAYLAND_DISPLAY and DISPLAY and no platform
chosen. Keys come from mutter's own remote-desktop interface, so they take the path a keyboard's
take. Where every window is, whether it is shown and which has the focus is read from mutter's
own account of its windows (its debug output), the same for Wayland and X11 windows.

Checked: each screen appears at the place of the one before it, the first one on the monitor; every
window has the desktop's own frame (GNOME draws none around a native Wayland window: the toolkit
then draws its own, with a maximise button); the reply dialog lies over its screen; a Page Down pressed as soon as the dialog is gone moves on; the
game ends with status 0. Every process started here ends with it.

usage: wayland-desktop.py QUIZARRIA
"""

import os
import re
import signal
import subprocess
import sys
import tempfile
import time
import uuid

from gi.repository import Gio, GLib

WAIT = 30  # seconds for the desktop to show what a key asks for, on a loaded machine
MONITOR = (1024, 768)
SLACK = 3  # pixels a screen's centre may move: the screens differ in size by a few pixels

# Keysyms, as the remote-desktop interface takes them.
PAGE_DOWN, RIGHT, ALT, SHIFT, RETURN, SPACE = 0xFF56, 0xFF53, 0xFFE9, 0xFFE1, 0xFF0D, 0x20

# Each screen, its client size at scale 1, and the key that answers it ('typed:' a reply typed
# into the dialog); the forward keys Page Down and Alt+Right take turns.
GAME = [
    ("Form1", (734, 575), None),
    ("Form2", (731, 575), "2"),
    ("Form3", (732, 575), "1"),
    ("Form4", (732, 575), "1"),
    ("Form5", (735, 575), "2"),
    ("Form6", (735, 577), "1"),
    ("Form7", (734, 580), "typed:dentistas"),
    ("Form8", (730, 580), "2"),
    ("Form9", (735, 580), "2"),
    ("Form10", (733, 580), " "),
]


class Failure(Exception):
    pass


class Window:
    def __init__(self, name):
        self.name = name  # mutter's: W1 for a Wayland window, 0x400006 for an X11 one
        self.label = name  # the player's: Form1, the reply dialog
        self.min_size = None
        self.frame = None  # x, y, width, height: mutter's frame rectangle, as the player sees it
        self.shown = False
        self.framed = False  # whether mutter draws its frame around it

    def centre(self):
        x, y, w, h = self.frame
        return x + w / 2, y + h / 2

    def within(self, other):
        x, y, w, h = self.frame
        ox, oy, ow, oh = other.frame
        return ox <= x and oy <= y and x + w <= ox + ow and y + h <= oy + oh

    def __str__(self):
        return "%s at %d,%d %dx%d" % ((self.name,) + tuple(self.frame)) if self.frame else self.name


class MutterLog:
    """Mutter's account of its windows, from its debug lines (MUTTER_DEBUG below)."""

    CONSTRAINING = re.compile(r"GEOMETRY: Constraining (\S+) in ")
    CONSTRAINED = re.compile(r"GEOMETRY: info->current is (-?\d+),(-?\d+) \+(\d+),(\d+) after constrain_partially_onscreen")
    MIN_SIZE = re.compile(r"GEOMETRY: Window (\S+) sets min size (\d+) x (\d+)")
    SHOWING = re.compile(r"WINDOW_STATE: Showing window ([^,\s]+)")
    HIDING = re.compile(r"WINDOW_STATE: (?:Hiding window (\S+)|Window (\S+) withdrawn)")
    UNMANAGING = re.compile(r"(?:since we're unmanaging|Unmanaging window) (\S+)")
    FRAMED = re.compile(r"Setting _NET_FRAME_EXTENTS on managed window (\S+) to left = \d+, right = \d+, top = [1-9]")
    FOCUS = re.compile(r"FOCUS: \* Focus --> (\S+)")
    X11_DISPLAY = re.compile(r"Using public X11 display (:\d+)")

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.pending = b""
        self.windows = {}
        self.order = []
        self.focus = None
        self.constraining = None
        self.x11_display = None

    def window(self, name):
        if name not in self.windows:
            self.windows[name] = Window(name)
            self.order.append(name)
        return self.windows[name]

    def read(self):
        with open(self.path, "rb") as log:
            log.seek(self.offset)
            data = log.read()
        self.offset += len(data)
        *lines, self.pending = (self.pending + data).split(b"\n")
        for raw in lines:
            self._take(raw.decode("utf-8", "replace"))

    def _take(self, line):
        if match := self.CONSTRAINING.search(line):
            self.constraining = self.window(match.group(1))
        elif (match := self.CONSTRAINED.search(line)) and self.constraining:
            self.constraining.frame = tuple(int(n) for n in match.groups())
        elif match := self.MIN_SIZE.search(line):
            self.window(match.group(1)).min_size = (int(match.group(2)), int(match.group(3)))
        elif match := self.SHOWING.search(line):
            self.window(match.group(1)).shown = True
        elif match := self.HIDING.search(line):
            self.window(match.group(1) or match.group(2)).shown = False
        elif match := self.UNMANAGING.search(line):
            self.window(match.group(1)).shown = False
        elif match := self.FRAMED.search(line):
            self.window(match.group(1)).framed = True
        elif match := self.FOCUS.search(line):
            self.focus = match.group(1)
        elif match := self.X11_DISPLAY.search(line):
            self.x11_display = match.group(1)

    def shown(self):
        return [self.windows[name] for name in self.order if self.windows[name].shown]


class Desktop:
    """A session bus, headless mutter with Xwayland, and a remote-desktop session for the keys."""

    def __init__(self):
        self.work = tempfile.mkdtemp(prefix="wayland-desktop-")
        # Finds every process this test started, whoever started it, to end them all.
        self.mark = "quizarria-wayland-test-" + uuid.uuid4().hex
        runtime = os.path.join(self.work, "runtime")
        os.mkdir(runtime, 0o700)
        self.env = {k: v for k, v in os.environ.items()
                    if not k.startswith(("DBUS_", "QT_", "XDG_", "WAYLAND", "GDK_", "GTK_", "MUTTER"))
                    and k not in ("DISPLAY", "XAUTHORITY", "HOME")}
        self.env.update({"QUIZARRIA_WAYLAND_TEST": self.mark, "HOME": self.work, "XDG_RUNTIME_DIR": runtime,
                         "XDG_CONFIG_HOME": os.path.join(self.work, "config"),
                         "XDG_CACHE_HOME": os.path.join(self.work, "cache")})
        self.processes = []
        self.log = None
        self.bus = None
        self.session = None

    def start(self, name, argv, **kwargs):
        process = subprocess.Popen(argv, env=self.env, **kwargs)
        self.processes.append((name, process))
        return process

    def up(self):
        read_end, write_end = os.pipe()
        self.start("dbus-daemon", ["dbus-daemon", "--session", "--nofork", "--print-address=%d" % write_end],
                   pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as address:
            self.env["DBUS_SESSION_BUS_ADDRESS"] = address.readline().strip()
        if not self.env["DBUS_SESSION_BUS_ADDRESS"]:
            raise Failure("the session bus did not start")

        log_path = os.path.join(self.work, "mutter.log")
        with open(log_path, "wb") as log:
            env = dict(self.env, MUTTER_DEBUG="geometry,window-state,focus")
            self.processes.append(("mutter", subprocess.Popen(
                ["mutter", "--headless", "--wayland", "--virtual-monitor", "%dx%d" % MONITOR,
                 "--wayland-display=quizarria-wayland"],
                env=env, stdout=log, stderr=subprocess.STDOUT)))
        self.log = MutterLog(log_path)
        runtime = self.env["XDG_RUNTIME_DIR"]
        self.wait("mutter to serve Wayland and X11 clients",
                  lambda: os.path.exists(os.path.join(runtime, "quizarria-wayland")) and self.log.x11_display)
        self.env["WAYLAND_DISPLAY"] = "quizarria-wayland"
        self.env["DISPLAY"] = self.log.x11_display
        self.wait("Xwayland's authority file", lambda: any(
            name.startswith(".mutter-Xwaylandauth") for name in os.listdir(runtime)))
        self.env["XAUTHORITY"] = os.path.join(runtime, next(
            name for name in os.listdir(runtime) if name.startswith(".mutter-Xwaylandauth")))

        self.bus = Gio.DBusConnection.new_for_address_sync(
            self.env["DBUS_SESSION_BUS_ADDRESS"],
            Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
            None, None)
        self.wait("mutter's remote-desktop interface", self._remote_desktop)
        # The seat has a keyboard only while the session runs: it starts before the quiz so
        # that the quiz finds one.
        self._session_call("Start")
        # Xwayland takes a new keyboard's keymap with its first key and drops that key: a Shift,
        # before any window is there, is the one it drops.
        time.sleep(0.5)
        self.press(SHIFT)
        time.sleep(0.5)

    def _remote_desktop(self):
        try:
            reply = self.bus.call_sync("org.gnome.Mutter.RemoteDesktop", "/org/gnome/Mutter/RemoteDesktop",
                                       "org.gnome.Mutter.RemoteDesktop", "CreateSession", None,
                                       GLib.VariantType("(o)"), Gio.DBusCallFlags.NONE, 5000, None)
        except GLib.Error:
            return False
        self.session = reply.unpack()[0]
        return True

    def _session_call(self, method, arguments=None):
        self.bus.call_sync("org.gnome.Mutter.RemoteDesktop", self.session,
                           "org.gnome.Mutter.RemoteDesktop.Session", method, arguments, None,
                           Gio.DBusCallFlags.NONE, 5000, None)

    def key(self, keysym, pressed):
        self._session_call("NotifyKeyboardKeysym", GLib.Variant("(ub)", (keysym, pressed)))

    def press(self, *keysyms):
        """Presses the keys together, as a chord, and lets them go in reverse."""
        for keysym in keysyms:
            self.key(keysym, True)
        for keysym in reversed(keysyms):
            self.key(keysym, False)
        time.sleep(0.05)

    def type(self, text):
        for character in text:
            self.press(ord(character))

    def wait(self, what, ready, seconds=WAIT):
        deadline = time.monotonic() + seconds
        while True:
            if self.log:
                self.log.read()
            if ready():
                return
            if time.monotonic() > deadline:
                shown = ", ".join(map(str, self.log.shown())) if self.log else ""
                raise Failure("waited %d s for %s; mutter shows: %s; the focus: %s" % (
                    seconds, what, shown or "nothing", self.log.focus if self.log else None))
            for name, process in self.processes:
                if name != "quizarria" and process.poll() is not None:
                    raise Failure("%s ended with status %d while waiting for %s" % (name, process.returncode, what))
            time.sleep(0.05)

    def down(self):
        if self.session:
            try:
                self._session_call("Stop")
            except GLib.Error:
                pass
        for _name, process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        # Xwayland and anything else started on the way, found by the mark in their environment.
        needle = ("QUIZARRIA_WAYLAND_TEST=" + self.mark).encode()
        for _ in range(50):
            left = []
            for pid in filter(str.isdigit, os.listdir("/proc")):
                try:
                    with open("/proc/%s/environ" % pid, "rb") as environ:
                        if needle in environ.read().split(b"\0"):
                            left.append(int(pid))
                except OSError:
                    pass
            if not left:
                break
            for pid in left:
                try:
                    os.kill(pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
            time.sleep(0.1)
        if os.environ.get("QUIZARRIA_KEEP_WORK"):
            print("wayland-desktop: kept " + self.work, file=sys.stderr)
        else:
            subprocess.run(["rm", "-rf", self.work], check=False)


def play(desktop, quizarria):
    faults = []
    quiz = desktop.start("quizarria", [quizarria], stdout=subprocess.DEVNULL,
                         stderr=open(os.path.join(desktop.work, "quiz.err"), "wb"))
    log = desktop.log
    screens = []

    def new_window(known):
        fresh = [w for w in log.shown() if w not in known and w not in screens and w.name == log.focus]
        return fresh[0] if fresh else None

    def expect_screen(name, size, seconds=WAIT):
        def ready():
            window = new_window([])
            return (window and window.min_size == size and window.frame
                    and all(not s.shown for s in screens))
        desktop.wait("%s (%dx%d) to show alone with the focus" % (name, size[0], size[1]), ready, seconds)
        time.sleep(0.3)  # the frame settles
        log.read()
        window = new_window([])
        window.label = name
        if screens:
            before = screens[-1]
            (x, y), (bx, by) = window.centre(), before.centre()
            if abs(x - bx) > SLACK or abs(y - by) > SLACK:
                faults.append("%s appeared somewhere else than %s before it: %s, %s" % (
                    name, before.label, window, before))
        else:
            x, y, w, h = window.frame
            if x < 0 or y < 0 or x + w > MONITOR[0] or y + h > MONITOR[1]:
                faults.append("%s is not whole on the monitor: %s" % (name, window))
        if not window.framed:
            faults.append("%s has no frame of the desktop's own" % name)
        screens.append(window)
        print("wayland-desktop: %s shown: %s" % (name, window), flush=True)
        return window

    turn = 0
    for index, (name, size, answer) in enumerate(GAME):
        if not screens or screens[-1].label != name:
            expect_screen(name, size)
        screen = screens[-1]
        if answer and answer.startswith("typed:"):
            desktop.press(SPACE)
            desktop.wait("the reply dialog to open over %s" % name,
                         lambda: new_window([screen]) is not None and new_window([screen]).frame)
            time.sleep(0.3)
            log.read()
            dialog = new_window([screen])
            dialog.label = "the reply dialog"
            print("wayland-desktop: the reply dialog shown: %s" % dialog, flush=True)
            if not dialog.framed:
                faults.append("the reply dialog has no frame of the desktop's own")
            if not dialog.within(screen):
                faults.append("the reply dialog is not over %s: %s, %s" % (name, dialog, screen))
            desktop.type(answer[len("typed:"):])
            desktop.press(RETURN)
            desktop.wait("the reply dialog to close after Return", lambda: not dialog.shown)
            # At once: a desktop that hands the focus back late loses this key.
            desktop.press(PAGE_DOWN)
            following, following_size, _ = GAME[index + 1]
            try:
                expect_screen(following, following_size, seconds=10)
            except Failure:
                faults.append("Page Down pressed as the reply dialog closed did not move on from %s" % name)
                desktop.press(PAGE_DOWN)
                expect_screen(following, following_size)
            continue
        if answer:
            desktop.press(ord(answer))
        turn += 1
        if turn % 2:
            desktop.press(PAGE_DOWN)
        else:
            desktop.press(ALT, RIGHT)

    try:
        status = quiz.wait(WAIT)
    except subprocess.TimeoutExpired:
        raise Failure("the quiz did not end after the last screen's forward key")
    if status != 0:
        faults.append("the quiz ended with status %d, not 0" % status)
    return faults


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    desktop = Desktop()
    try:
        desktop.up()
        faults = play(desktop, os.path.abspath(sys.argv[1]))
    except Failure as failure:
        faults = [str(failure)]
    except BaseException:
        desktop.down()
        raise
    if faults:
        quiz_err = os.path.join(desktop.work, "quiz.err")
        if os.path.exists(quiz_err):
            with open(quiz_err, errors="replace") as err:
                output = err.read().strip()
            if output:
                print("wayland-desktop: the quiz's error output:\n" + output, file=sys.stderr)
    desktop.down()
    for fault in faults:
        print("wayland-desktop: FAIL: " + fault, file=sys.stderr)
    if not faults:
        print("wayland-desktop: the whole game played in one place and ended with status 0")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
