#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Quizarria developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""A whole game by keys on a Wayland desktop run headless, as a player on that desktop meets it.

COMPOSITOR is one of:
  mutter  GNOME's compositor with one 1024x768 monitor and Xwayland on a private session bus, as
          a GNOME session has them. Keys come from mutter's remote-desktop interface, the path a
          keyboard's take; every window's place and frame and the focus come from mutter's own
          account of its windows (its debug output), the same for Wayland and X11 windows.
  mutter-second-monitor
          mutter as above with two 1024x768 monitors; the title screen is moved to the monitor it
          did not appear on (through Xwayland, as a player drags it), and every screen after it
          must appear on that one, where the title screen appeared on the first.
  sway    with one 1024x768 output and Xwayland, as an unprivileged user when run as root, since
          sway refuses root. Headless sway has no keyboard: keys go into its Xwayland through
          XTEST, to the window sway's window manager gave the X focus. Places, frames and the
          focus come from sway's own tree of windows (swaymsg -t get_tree).
  weston  in a 1024x768 window on an X server of its own: weston's headless backend has no seat,
          so no window there ever gets the keyboard. Keys are pressed into weston's window and
          reach the quiz through weston's seat; places come from weston's Xwayland, where
          weston's window manager puts each X11 window where weston shows it.
  kwin    KWin with one 1024x768 virtual output and Xwayland, on a private session bus, in the
          environment a Plasma session gives its programs (XDG_CURRENT_DESKTOP=KDE,
          KDE_SESSION_VERSION, KDE_FULL_SESSION). KWin offers no virtual keyboard: keys go into
          its Xwayland through XTEST. Places, frames and the focus come from KWin's own account
          of its windows, a script it runs on the session bus's scripting interface; each
          window's client area from Xwayland.
  kwin-125, kwin-150
          KWin 6 as above with a 1920x1080 output at 125% or 150%, X11 programs applying the
          scale themselves (Plasma 6's default) and told it through Xft.dpi as a Plasma session
          tells them. Besides, every window must be drawn at the output's pixels: its X11
          window as large as its logical size times the scale, not scaled up by KWin.

The quiz starts with the session's WAYLAND_DISPLAY and DISPLAY and no platform chosen.

Checked: each screen appears at the place of the one before it, the first one whole on the
monitor and, where the desktop puts it where the quiz asks, centred on it as the player sees it,
frame and all; every window has the desktop's own frame (GNOME draws none around a native Wayland
window: the toolkit then draws its own, with a maximise button); where the desktop tells (KWin),
that it offers no maximise for the reply dialog; the reply dialog lies over its
screen (on weston, which places a dialog where it likes, that the quiz made it its screen's, asked
for it centred over its screen and got the size it asked for); a Page Down pressed as soon as the dialog is gone moves on (on weston, which gives no
window the keyboard for a while after a dialog closes, as soon as it gives the screen the keyboard
again); the game ends with status 0. Every screen, size, key and reply is the answer key's; each
question answered is checked over the accessibility bus to get the verdict the key promises, and
the totals to add up the answers given. Every process started here ends with it.

usage: wayland-desktop.py mutter|mutter-second-monitor|sway|weston|kwin|kwin-125|kwin-150 QUIZARRIA
"""

import json
import os
import pwd
import re
import shutil
import subprocess
import sys
import tempfile
import time
import uuid

from gi.repository import Gio, GLib
from accessible import news, screen_told, start_buses, told_text
from marked import end_marked, end_started
import xrecord  # beside this script

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import answer_key  # noqa: E402 (beside the tests, not here)
import Xlib.error  # noqa: E402
from Xlib import X, display  # noqa: E402

# Marks the environment of everything this test starts, so that all of it can be ended.
MARK_VARIABLE = "QUIZARRIA_WAYLAND_TEST"
WAIT = 30  # seconds for the desktop to show what a key asks for, on a loaded machine
MONITOR = (1024, 768)
SLACK = 3  # pixels a screen's centre may move: the screens differ in size by a few pixels

# Keysyms, as the remote-desktop interface takes them, and their names for xdotool.
PAGE_DOWN, RIGHT, ALT, SHIFT, RETURN, SPACE = 0xFF56, 0xFF53, 0xFFE9, 0xFFE1, 0xFF0D, 0x20
KEY_NAMES = {PAGE_DOWN: "Next", RIGHT: "Right", ALT: "alt", SHIFT: "shift", RETURN: "Return", SPACE: "space"}


def keysym(name):
    """The keysym of a key as the answer key names it: a digit or space."""
    return SPACE if name == "space" else ord(name)


class Failure(Exception):
    pass


class Window:
    def __init__(self, name):
        self.name = name  # the desktop's: W1 for a Wayland window, 0x400006 for an X11 one
        self.label = name  # the player's: Form1, the reply dialog
        self.size = None  # the client's, which tells the screens apart
        self.frame = None  # x, y, width, height: as the player sees it, frame included if known
        self.shown = False
        self.framed = False  # whether the desktop draws its frame around it
        self.maximizable = None  # whether the desktop offers to maximise it, where it tells
        self.kind = ""  # what else the desktop tells of it, for the report
        self.client = None  # x, y, width, height of the client area, where the desktop tells
        # The client's own pixels for each of the output's, where the desktop tells: 1 where
        # the output shows them as drawn, else the compositor scales them and blurs them.
        self.magnified = None

    def centre(self):
        x, y, w, h = self.frame
        return x + w / 2, y + h / 2

    def within(self, other):
        x, y, w, h = self.frame
        ox, oy, ow, oh = other.frame
        return ox <= x and oy <= y and x + w <= ox + ow and y + h <= oy + oh

    def __str__(self):
        if not self.frame:
            return self.name
        return "%s at %d,%d %dx%d%s" % ((self.name,) + tuple(self.frame) + (
            " (%s)" % self.kind if self.kind else "",))


class Account:
    """A desktop's account of its windows: which are shown, where, and which has the focus."""

    def __init__(self):
        self.windows = {}
        self.order = []
        self.focus = None

    def window(self, name):
        if name not in self.windows:
            self.windows[name] = Window(name)
            self.order.append(name)
        return self.windows[name]

    def shown(self):
        return [self.windows[name] for name in self.order if self.windows[name].shown]


class MutterLog(Account):
    """Mutter's account of its windows, from its debug lines (MUTTER_DEBUG below)."""

    # A window as mutter names it: 0x400006 or W1, and from mutter 48 on its title after it in
    # brackets, "0x400006 (~Quizarria~)".
    NAMED = r"(\S+)(?: \(.*?\))?"
    CONSTRAINING = re.compile(r"GEOMETRY: Constraining %s in " % NAMED)
    # x,y +width,height; from mutter 48 on x,y widthxheight.
    CONSTRAINED = re.compile(r"GEOMETRY: info->current is (-?\d+),(-?\d+) \+?(\d+)[,x](\d+) after constrain_partially_onscreen")
    MIN_SIZE = re.compile(r"GEOMETRY: Window %s sets min size (\d+) x (\d+)" % NAMED)
    SHOWING = re.compile(r"WINDOW_STATE: Showing window ([^,\s]+)")
    HIDING = re.compile(r"WINDOW_STATE: (?:Hiding window (\S+)|Window %s withdrawn)" % NAMED)
    UNMANAGING = re.compile(r"(?:since we're unmanaging|Unmanaging window) (\S+)")
    FRAMED = re.compile(r"Setting _NET_FRAME_EXTENTS on managed window (\S+) to left = \d+, right = \d+, top = [1-9]")
    FOCUS = re.compile(r"FOCUS: \* Focus --> (\S+)")
    X11_DISPLAY = re.compile(r"Using public X11 display (:\d+)")

    def __init__(self, path):
        super().__init__()
        self.path = path
        self.offset = 0
        self.pending = b""
        self.constraining = None
        self.x11_display = None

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
            self.window(match.group(1)).size = (int(match.group(2)), int(match.group(3)))
        elif match := self.SHOWING.search(line):
            self.window(match.group(1)).shown = True
        elif match := self.HIDING.search(line):
            self.window(match.group(1) or match.group(2)).shown = False
        elif match := self.UNMANAGING.search(line):
            self.window(match.group(1)).shown = False
        elif match := self.FRAMED.search(line):
            window = self.window(match.group(1))
            window.framed = True
            window.kind = "mutter's frame"
        elif match := self.FOCUS.search(line):
            self.focus = match.group(1)
        elif match := self.X11_DISPLAY.search(line):
            self.x11_display = match.group(1)


class Desktop:
    """One headless desktop: its work folder, its processes and the environment its clients get."""

    name = None
    monitor_count = 1
    # Whether the desktop leaves a while with no window holding the keyboard after a dialog
    # closes, whatever the program does: a key pressed then is lost before any program sees it.
    keyboard_back_late = False
    # Whether the desktop puts a dialog where it likes, not where the program asks: then what is
    # checked is what the program controls (the dialog's owner, its size, the place it asks for).
    places_dialogs_itself = False
    # The output's size in the windows' places' pixels (the logical ones, at a scale).
    monitor = MONITOR
    # Whether the desktop puts an X11 window where it likes, not where the program asks (sway
    # centres its client area, weston moves it by its frame): then the first screen is checked to
    # be whole on the monitor, not centred there.
    places_screens_itself = False

    def __init__(self):
        self.work = tempfile.mkdtemp(prefix="wayland-%s-" % self.name)
        # Finds every process this test started, whoever started it, to end them all.
        self.mark = "quizarria-wayland-test-" + uuid.uuid4().hex
        runtime = os.path.join(self.work, "runtime")
        os.mkdir(runtime, 0o700)
        self.env = {k: v for k, v in os.environ.items()
                    if not k.startswith(("DBUS_", "QT_", "XDG_", "WAYLAND", "GDK_", "GTK_", "MUTTER", "WLR_", "SWAY"))
                    and k not in ("DISPLAY", "XAUTHORITY", "HOME")}
        self.env.update({MARK_VARIABLE: self.mark, "HOME": self.work, "XDG_RUNTIME_DIR": runtime,
                         "XDG_CONFIG_HOME": os.path.join(self.work, "config"),
                         "XDG_CACHE_HOME": os.path.join(self.work, "cache")})
        self.processes = []
        self.account = Account()

    def start(self, name, argv, env=None, **kwargs):
        process = subprocess.Popen(argv, env=env or self.env, **kwargs)
        self.processes.append((name, process))
        return process

    def log(self, name, argv, env=None):
        """Starts a process that writes to a log of its own in the work folder."""
        path = os.path.join(self.work, name + ".log")
        with open(path, "wb") as log:
            self.start(name, argv, env, stdout=log, stderr=subprocess.STDOUT)
        return path

    def read(self):
        """Brings self.account up to date."""

    def wait(self, what, ready, seconds=WAIT):
        deadline = time.monotonic() + seconds
        while True:
            self.read()
            if ready():
                return
            if time.monotonic() > deadline:
                shown = ", ".join(map(str, self.account.shown()))
                raise Failure("waited %d s for %s; %s shows: %s; the focus: %s%s" % (
                    seconds, what, self.name, shown or "nothing", self.account.focus, self.besides()))
            for name, process in self.processes:
                if name != "quizarria" and process.poll() is not None:
                    raise Failure("%s ended with status %d while waiting for %s" % (name, process.returncode, what))
            time.sleep(0.05)

    def session_bus(self):
        """A session bus of the desktop's own, in self.env."""
        read_end, write_end = os.pipe()
        self.start("dbus-daemon", ["dbus-daemon", "--session", "--nofork", "--print-address=%d" % write_end],
                   pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as address:
            self.env["DBUS_SESSION_BUS_ADDRESS"] = address.readline().strip()
        if not self.env["DBUS_SESSION_BUS_ADDRESS"]:
            raise Failure("the session bus did not start")

    def besides(self):
        """What else the desktop tells, for a report of what it shows."""
        return ""

    def press(self, *keysyms):
        """Presses the keys together, as a chord, and lets them go in reverse."""
        raise NotImplementedError

    def type(self, text):
        for character in text:
            self.press(ord(character))

    def up(self):
        raise NotImplementedError

    def accessibility_up(self):
        """The accessibility bus, on the desktop's session bus or one of its own, that tells what
        each screen shows."""
        def start(argv, **kwargs):
            kwargs.setdefault("stderr", subprocess.DEVNULL)
            if "at-spi-bus-launcher" in argv[0]:
                # Ends at once where the desktop has launched one: not watched, ended by the mark.
                return subprocess.Popen(argv, env=self.env, **kwargs)
            return self.start(os.path.basename(argv[0]), argv, **kwargs)

        try:
            start_buses(self.env, start)
        except RuntimeError as failure:
            raise Failure(str(failure))

    def monitors(self):
        """Each monitor's x, y, width and height, as X11 programs see them."""
        listed = subprocess.run(["xrandr", "--listmonitors"], env=self.env, stdout=subprocess.PIPE, text=True,
                                timeout=WAIT).stdout
        return [(int(x), int(y), int(w), int(h)) for w, h, x, y in re.findall(
            r"(\d+)/\d+x(\d+)/\d+\+(-?\d+)\+(-?\d+)", listed)]

    def move(self, window, x, y):
        """Moves an X11 window's frame as a player's drag does."""
        subprocess.run(["xdotool", "windowmove", str(int(window, 16)), str(x), str(y)], env=self.env,
                       check=True, timeout=WAIT)

    def stop(self):
        """Whatever must end before the processes do."""

    def record(self):
        """What the desktop's Xwayland saw and handed to each of its clients."""
        given = os.environ.get("XAUTHORITY")
        try:
            if "XAUTHORITY" in self.env:
                os.environ["XAUTHORITY"] = self.env["XAUTHORITY"]
            return xrecord.ServerRecord(self.env["DISPLAY"], delivered=True)
        finally:
            if given is None:
                os.environ.pop("XAUTHORITY", None)
            else:
                os.environ["XAUTHORITY"] = given

    def down(self):
        self.stop()
        end_started([process for _name, process in self.processes])
        # Xwayland and anything else started on the way, found by the mark in their environment.
        end_marked(MARK_VARIABLE, self.mark)
        if os.environ.get("QUIZARRIA_KEEP_WORK"):
            print("wayland-desktop: kept " + self.work, file=sys.stderr)
        else:
            subprocess.run(["rm", "-rf", self.work], check=False)


class XtestKeys:
    """Keys pressed through XTEST on an X server (self.keyboard_display) with xdotool."""

    keyboard_display = None

    def press(self, *keysyms):
        chord = "+".join(KEY_NAMES.get(keysym) or chr(keysym) for keysym in keysyms)
        subprocess.run(["xdotool", "key", chord], env=dict(self.env, DISPLAY=self.keyboard_display),
                       check=True, timeout=WAIT)
        time.sleep(0.05)


class Mutter(Desktop):
    """A session bus, headless mutter with Xwayland, and a remote-desktop session for the keys."""

    name = "mutter"

    def __init__(self):
        super().__init__()
        self.bus = None
        self.session = None

    def up(self):
        self.session_bus()
        monitors = ["--virtual-monitor=%dx%d" % MONITOR] * self.monitor_count
        log_path = self.log("mutter", ["mutter", "--headless", "--wayland", *monitors,
                                       "--wayland-display=quizarria-wayland"],
                            dict(self.env, MUTTER_DEBUG="geometry,window-state,focus"))
        log = self.account = MutterLog(log_path)
        runtime = self.env["XDG_RUNTIME_DIR"]
        self.wait("mutter to serve Wayland and X11 clients",
                  lambda: os.path.exists(os.path.join(runtime, "quizarria-wayland")) and log.x11_display)
        self.env["WAYLAND_DISPLAY"] = "quizarria-wayland"
        self.env["DISPLAY"] = log.x11_display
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
        if self.monitor_count > 1:
            # X11 programs see the pointer on the first monitor, so that the title screen appears there.
            subprocess.run(["xdotool", "mousemove", "100", "100"], env=self.env, check=True, timeout=WAIT)

    def read(self):
        if isinstance(self.account, MutterLog):
            self.account.read()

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
        for keysym in keysyms:
            self.key(keysym, True)
        for keysym in reversed(keysyms):
            self.key(keysym, False)
        time.sleep(0.05)

    def stop(self):
        if self.session:
            try:
                self._session_call("Stop")
            except GLib.Error:
                pass


class MutterSecondMonitor(Mutter):
    name = "mutter-second-monitor"
    monitor_count = 2


class Sway(XtestKeys, Desktop):
    """Headless sway with Xwayland, as an unprivileged user when run as root."""

    name = "sway"
    places_screens_itself = True

    def __init__(self):
        super().__init__()
        self.socket = None
        self.primed = False

    def press(self, *keysyms):
        # Workaround: sway 1.12: its Xwayland at times drops the first key XTEST sends (Debian
        # testing; xev misses it too): a Shift alone, which no program acts on, goes first.
        if not self.primed:
            self.primed = True
            super().press(SHIFT)
        super().press(*keysyms)

    def as_user(self, argv):
        """argv run as the user sway runs as: sway refuses root."""
        if os.geteuid() != 0:
            return argv
        user = pwd.getpwnam("nobody")
        return ["setpriv", "--reuid=%d" % user.pw_uid, "--regid=%d" % user.pw_gid, "--clear-groups", "--"] + argv

    def up(self):
        runtime = os.path.join(self.work, "sway-runtime")
        os.mkdir(runtime, 0o700)
        if os.geteuid() == 0:
            # The user reaches its runtime folder and the configuration, and nothing else here.
            user = pwd.getpwnam("nobody")
            os.chmod(self.work, 0o711)
            os.chown(runtime, user.pw_uid, user.pw_gid)
        config = os.path.join(self.work, "sway.config")
        with open(config, "w") as out:
            out.write("output HEADLESS-1 resolution %dx%d position 0 0\n" % MONITOR)
            out.write("xwayland force\n")
            # What a client of this session needs to know, written once both are set.
            out.write("""exec sh -c 'echo "$WAYLAND_DISPLAY $DISPLAY" > "$XDG_RUNTIME_DIR/displays.part" """
                      """&& mv "$XDG_RUNTIME_DIR/displays.part" "$XDG_RUNTIME_DIR/displays"'\n""")
        os.chmod(config, 0o644)
        self.log("sway", self.as_user(["sway", "--config", config]),
                 dict(self.env, XDG_RUNTIME_DIR=runtime, WLR_BACKENDS="headless", WLR_LIBINPUT_NO_DEVICES="1"))
        displays = os.path.join(runtime, "displays")
        self.wait("sway to serve Wayland and X11 clients", lambda: os.path.exists(displays))
        with open(displays) as names:
            wayland, x11 = names.read().split()
        sockets = [name for name in os.listdir(runtime) if name.startswith("sway-ipc.")]
        if not sockets:
            raise Failure("sway has no IPC socket in " + runtime)
        self.socket = os.path.join(runtime, sockets[0])
        # The quiz keeps the runtime folder of the user running the test, and reaches the
        # compositor's socket by its whole path.
        self.env["WAYLAND_DISPLAY"] = os.path.join(runtime, wayland)
        self.env["DISPLAY"] = self.keyboard_display = x11
        if os.geteuid() == 0:
            # Xwayland lets in only its own user: the quiz and xdotool run as root.
            self.wait("Xwayland to let root in", lambda: subprocess.run(
                self.as_user(["xhost", "+si:localuser:root"]), env=self.env, stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL, timeout=WAIT).returncode == 0)

    def read(self):
        if not self.socket:
            return
        reply = subprocess.run(["swaymsg", "--socket", self.socket, "--raw", "--type", "get_tree"],
                               env=self.env, stdout=subprocess.PIPE, check=True, timeout=WAIT)
        account = self.account
        for window in account.windows.values():
            window.shown = False
        account.focus = None

        def walk(node, floating):
            if "shell" in node:
                x11 = node["shell"] == "xwayland"
                window = account.window("0x%x" % node["window"] if x11 else "W%d" % node["id"])
                rect, deco, client = node["rect"], node["deco_rect"], node["window_rect"]
                window.size = (client["width"], client["height"])
                # rect leaves out the title bar sway draws above it
                window.frame = (rect["x"], rect["y"] - deco["height"], rect["width"], rect["height"] + deco["height"])
                window.framed = node["border"] == "normal" and deco["height"] > 0
                window.kind = ", ".join(filter(None, (node["shell"], "floating" if floating else "tiled",
                                                      "sway's frame" if window.framed else "")))
                window.shown = True
                if node["focused"]:
                    account.focus = window.name
            for child in node.get("nodes", []):
                walk(child, floating)
            for child in node.get("floating_nodes", []):
                walk(child, True)

        walk(json.loads(reply.stdout), False)


class Weston(XtestKeys, Desktop):
    """Weston with Xwayland in a window on an X server of its own, which has the keyboard."""

    name = "weston"
    # Its shell gives the keyboard back only once the dialog's surface is gone, after its close
    # animation; its window manager heeds no X11 request for the focus (_NET_ACTIVE_WINDOW), and it
    # offers Wayland programs none (no xdg-activation).
    keyboard_back_late = True
    # Each reply dialog lands somewhere else over or beside its screen, whatever the quiz asks.
    places_dialogs_itself = True
    places_screens_itself = True
    TREE_LINE = re.compile(r"^(\s*)(0x[0-9a-f]+) .*\s(\d+)x(\d+)\+-?\d+\+-?\d+\s+\+(-?\d+)\+(-?\d+)\s*$")
    X11_DISPLAY = re.compile(r"xserver listening on display (:\d+)")

    def __init__(self):
        super().__init__()
        self.x11_display = None

    def up(self):
        read_end, write_end = os.pipe()
        self.start("Xvfb", ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % MONITOR,
                            "-nolisten", "tcp"],
                   pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as number:
            self.keyboard_display = ":" + number.readline().strip()
        if self.keyboard_display == ":":
            raise Failure("the X server for weston's window did not start")

        log_path = self.log("weston", ["weston", "--backend=x11-backend.so", "--use-pixman", "--width=%d" % MONITOR[0],
                                       "--height=%d" % MONITOR[1], "--xwayland", "--socket=quizarria-wayland",
                                       "--idle-time=0"],
                            dict(self.env, DISPLAY=self.keyboard_display))
        runtime = self.env["XDG_RUNTIME_DIR"]

        def serving():
            with open(log_path, errors="replace") as log:
                match = self.X11_DISPLAY.search(log.read())
            self.x11_display = match and match.group(1)
            return self.x11_display and os.path.exists(os.path.join(runtime, "quizarria-wayland"))

        self.wait("weston to serve Wayland and X11 clients", serving)
        self.env["WAYLAND_DISPLAY"] = "quizarria-wayland"
        self.env["DISPLAY"] = self.x11_display

    def _x11(self, *argv):
        """An X client's output on weston's Xwayland, or None should it fail or give no answer
        within WAIT: the waits that read it ask again until their own bound."""
        try:
            done = subprocess.run(argv, env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                  text=True, timeout=WAIT)
        except subprocess.TimeoutExpired:
            print("wayland-desktop: %s gave no answer in %d s" % (" ".join(argv), WAIT), file=sys.stderr, flush=True)
            return None
        return done.stdout if done.returncode == 0 else None

    def asked(self, window):
        """What the quiz asked of an X11 window: the window it belongs to (WM_TRANSIENT_FOR), the
        place and size it asked for, each None where it asked for none."""
        props = self._x11("xprop", "-id", window.name, "WM_TRANSIENT_FOR", "WM_NORMAL_HINTS") or ""
        owner = re.search(r"WM_TRANSIENT_FOR\(WINDOW\): window id # (0x[0-9a-f]+)", props)
        place = re.search(r"(?:user|program) specified location: (-?\d+), (-?\d+)", props)
        size = re.search(r"(?:user|program) specified size: (\d+) by (\d+)", props)
        return (owner and owner.group(1), place and (int(place.group(1)), int(place.group(2))),
                size and (int(size.group(1)), int(size.group(2))))

    def read(self):
        quiz = next((process for name, process in self.processes if name == "quizarria"), None)
        if not quiz:
            return
        account = self.account
        for window in account.windows.values():
            window.shown = False
        focus = self._x11("xdotool", "getwindowfocus")
        account.focus = "0x%x" % int(focus) if focus and focus.strip().isdigit() else None
        visible = self._x11("xdotool", "search", "--all", "--onlyvisible", "--pid", str(quiz.pid)) or ""
        visible = {"0x%x" % int(number) for number in visible.split()}
        tree = self._x11("xwininfo", "-root", "-tree") or ""
        # Each window with its absolute place, indented under its parent.
        parents = []
        for line in tree.splitlines():
            match = self.TREE_LINE.match(line)
            if not match:
                continue
            indent, name = len(match.group(1)), match.group(2)
            width, height, x, y = (int(n) for n in match.group(3, 4, 5, 6))
            while parents and parents[-1][0] >= indent:
                parents.pop()
            parent = parents[-1] if parents else None
            parents.append((indent, name, (x, y, width, height)))
            if name not in visible:
                continue
            window = account.window(name)
            window.shown = True
            window.size = (width, height)
            window.frame = (x, y, width, height)
            # Weston's window manager puts each X11 window it frames into a window of its own.
            window.framed = parent is not None and parent[2][2] > width and parent[2][3] > height
            window.kind = "weston's frame" if window.framed else "unframed"


class KWin(XtestKeys, Desktop):
    """Headless KWin with Xwayland, in the environment a Plasma session gives its programs."""

    name = "kwin"
    scale = 1  # the output's, as Plasma's display settings set it
    # KWin's "apply scaling themselves" for X11 programs ([Xwayland] Scale): Xwayland in the
    # output's pixels, X11 programs told the scale; else KWin scales them up from 1.
    x11_scale_themselves = None
    output = MONITOR  # the virtual output's pixels
    # What KWin tells of each window, printed by a script it runs (KWin 5's names, then 6's).
    PROBE = """
        var windows = workspace.windowList ? workspace.windowList() : workspace.clientList();
        var active = workspace.activeWindow !== undefined ? workspace.activeWindow : workspace.activeClient;
        for (var i = 0; i < windows.length; ++i) {
            var w = windows[i], f = w.frameGeometry, c = w.clientGeometry;
            print("quizarria-probe %(serial)d " + JSON.stringify({
                id: w.windowId || 0, pid: w.pid, frame: [f.x, f.y, f.width, f.height],
                client: c ? [c.x, c.y, c.width, c.height] : null, class: w.resourceClass, active: w.active,
                noBorder: w.noBorder, maximizable: w.maximizable, minimized: w.minimized,
                caption: w.caption}));
        }
        print("quizarria-probe %(serial)d end " + (active && active.windowId ? active.windowId : 0));
    """
    PROBED = re.compile(r"quizarria-probe (\d+) (end (\d+)|\{.*\})")

    def __init__(self):
        super().__init__()
        self.bus = None
        self.log_path = None
        self.offset = 0
        self.serial = 0
        self.x11 = None
        self.told = []

    def up(self):
        self.session_bus()
        # A copy of KWin without the file capability Debian gives it (cap_sys_resource), which a
        # container may refuse to start it with; KWin runs without it.
        kwin = os.path.join(self.work, "kwin_wayland")
        shutil.copyfile(shutil.which("kwin_wayland"), kwin)
        os.chmod(kwin, 0o755)
        version = subprocess.run([kwin, "--version"], env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                 text=True, timeout=WAIT).stdout
        major = re.search(r"(\d+)\.\d+", version)
        if not major:
            raise Failure("kwin_wayland --version tells no version: %r" % version)
        # As a Plasma session has it, for KWin and for the quiz: Qt then takes Plasma's platform
        # theme and style where they are installed.
        self.env.update({"XDG_CURRENT_DESKTOP": "KDE", "KDE_SESSION_VERSION": major.group(1),
                         "KDE_FULL_SESSION": "true"})
        # KWin makes no folder for Xwayland's sockets and starts no Xwayland without one; a system
        # makes it as it starts (systemd-tmpfiles), a fresh root has none.
        if not os.path.isdir("/tmp/.X11-unix"):
            os.makedirs("/tmp/.X11-unix", exist_ok=True)
            os.chmod("/tmp/.X11-unix", 0o1777)
        # KWin 6.7 (not 6.3) takes Xwayland's XTEST input and holds it behind a "Remote control"
        # prompt that takes the focus, unless its settings let Xwayland in.
        os.makedirs(self.env["XDG_CONFIG_HOME"], exist_ok=True)
        with open(os.path.join(self.env["XDG_CONFIG_HOME"], "kwinrc"), "w") as settings:
            settings.write("[Xwayland]\nXwaylandEisNoPrompt=true\n")
        if self.x11_scale_themselves is False:
            with open(os.path.join(self.env["XDG_CONFIG_HOME"], "kdeglobals"), "w") as settings:
                settings.write("[KScreen]\nXwaylandClientsScale=false\n")
        if self.scale != 1:
            # Where Plasma's display settings keep each output's scale; a virtual output has no
            # EDID, so KWin knows it by its connector's name.
            outputs = [{"name": "outputs", "data": [{
                "connectorName": "Virtual-0", "scale": self.scale,
                "mode": {"width": self.output[0], "height": self.output[1], "refreshRate": 60000}}]},
                {"name": "setups", "data": [{"lidClosed": False, "outputs": [{
                    "enabled": True, "outputIndex": 0, "position": {"x": 0, "y": 0}, "priority": 0}]}]}]
            with open(os.path.join(self.env["XDG_CONFIG_HOME"], "kwinoutputconfig.json"), "w") as settings:
                json.dump(outputs, settings)
        displays = os.path.join(self.env["XDG_RUNTIME_DIR"], "displays")
        # What a client of this session needs to know, written once KWin has started Xwayland.
        tell = ('echo "$DISPLAY $XAUTHORITY" > "%s.part" && mv "%s.part" "%s" && exec sleep infinity'
                % (displays, displays, displays))
        self.log_path = self.log("kwin", [kwin, "--virtual", "--xwayland", "--width", str(self.output[0]),
                                          "--height", str(self.output[1]),
                                          "--socket", "quizarria-wayland",
                                          "--no-lockscreen", "--no-global-shortcuts", "sh -c '%s'" % tell])
        self.wait("KWin to serve Wayland and X11 clients", lambda: os.path.exists(displays))
        with open(displays) as names:
            x11, *authority = names.read().split() or [None]
        if not x11:
            raise Failure("KWin started no Xwayland: see its output, %s" % self.log_path)
        self.env["WAYLAND_DISPLAY"] = "quizarria-wayland"
        self.env["DISPLAY"] = self.keyboard_display = x11
        if authority:
            self.env["XAUTHORITY"] = authority[0]
        if self.x11_scale_themselves:
            subprocess.run(["xrdb", "-merge", "-nocpp"], input="Xft.dpi: %d\n" % round(96 * self.scale), text=True,
                           env=self.env, check=True, timeout=WAIT)
        self.bus = Gio.DBusConnection.new_for_address_sync(
            self.env["DBUS_SESSION_BUS_ADDRESS"],
            Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
            None, None)
        given = os.environ.get("XAUTHORITY")
        try:
            if "XAUTHORITY" in self.env:
                os.environ["XAUTHORITY"] = self.env["XAUTHORITY"]
            self.x11 = display.Display(x11)
        finally:
            if given is None:
                os.environ.pop("XAUTHORITY", None)
            else:
                os.environ["XAUTHORITY"] = given

    def _scripting(self, method, arguments, answer):
        return self.bus.call_sync("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting", method, arguments,
                                  GLib.VariantType(answer), Gio.DBusCallFlags.NONE, 5000, None).unpack()

    def probe(self):
        """Each window KWin tells of, as a dict, and the X11 window it has active (0 for none)."""
        self.serial += 1
        script = os.path.join(self.work, "probe-%d.js" % self.serial)
        with open(script, "w") as out:
            out.write(self.PROBE % {"serial": self.serial})
        plugin = "quizarria-probe-%d" % self.serial
        self._scripting("loadScript", GLib.Variant("(ss)", (script, plugin)), "(i)")
        self._scripting("start", None, "()")
        windows = []
        deadline = time.monotonic() + WAIT
        try:
            while True:
                with open(self.log_path, "rb") as log:
                    log.seek(self.offset)
                    data = log.read()
                lines = data.split(b"\n")[:-1]
                for raw in lines:
                    self.offset += len(raw) + 1
                    match = self.PROBED.search(raw.decode("utf-8", "replace"))
                    if not match or int(match.group(1)) != self.serial:
                        continue
                    if match.group(3) is not None:
                        return windows, int(match.group(3))
                    windows.append(json.loads(match.group(2)))
                if time.monotonic() > deadline:
                    raise Failure("KWin ran no script to tell its windows in %d s" % WAIT)
                time.sleep(0.02)
        finally:
            self._scripting("unloadScript", GLib.Variant("(s)", (plugin,)), "(b)")
            os.unlink(script)

    def read(self):
        quiz = next((process for name, process in self.processes if name == "quizarria"), None)
        if not quiz or not self.bus:
            return
        account = self.account
        for window in account.windows.values():
            window.shown = False
        told, active = self.probe()
        self.told = told
        account.focus = "0x%x" % active if active else None
        clients = self.x11_clients()
        for each in told:
            if each["pid"] != quiz.pid or each["minimized"]:
                continue
            # KWin 5 tells an X11 window's id; KWin 6 its client area alone, which is the
            # X11 window's place.
            # which is the X11 window's place in Xwayland's pixels: the logical ones times the scale
            # KWin gives Xwayland.
            number = each["id"] or next((number for number, place in clients.items()
                                         if each["client"] and all(abs(p - c * self.x11_scale) < 1
                                                                   for p, c in zip(place, each["client"]))), None)
            if not number or number not in clients:
                continue  # gone since KWin told of it, or not an X11 window
            pixels = clients[number]
            client = tuple(each["client"]) if each["client"] else tuple(p / self.x11_scale for p in pixels)
            window = account.window("0x%x" % number)
            if each["active"]:
                account.focus = window.name
            window.shown = True
            window.size = tuple(round(n) for n in client[2:])  # in the layouts' pixels, as the key has it
            window.client = client
            window.frame = tuple(each["frame"])
            window.maximizable = each["maximizable"]
            # The X11 window's pixels for each of the output's: 1 where Xwayland is in the
            # output's pixels and the quiz drew at the scale.
            window.magnified = round(self.scale * client[2] / pixels[2], 2)
            x, y, width, height = window.frame
            # KWin's frame: a title bar above the client area, so a frame higher than the client.
            window.framed = not each["noBorder"] and height > client[3]
            window.kind = "KWin's frame, %g px above the client area; drawn at %dx%d pixels" % (
                client[1] - y, pixels[2], pixels[3]) if window.framed else "unframed"

    @property
    def x11_scale(self):
        """The scale KWin gives Xwayland: KWin 6 puts it in the output's pixels unless told that
        X11 programs are to be scaled by the system."""
        return 1 if self.x11_scale_themselves is False else self.scale

    def x11_clients(self):
        """Each X11 window KWin manages (_NET_CLIENT_LIST), by its id: its client area's place on
        the root and its size."""
        root = self.x11.screen().root
        listed = root.get_full_property(self.x11.intern_atom("_NET_CLIENT_LIST"), X.AnyPropertyType)
        clients = {}
        for number in (listed.value if listed else []):
            try:
                window = self.x11.create_resource_object("window", number)
                geometry = window.get_geometry()
                place = root.translate_coords(window, 0, 0)
            except Xlib.error.XError:
                continue  # gone since listed
            clients[number] = (place.x, place.y, geometry.width, geometry.height)
        return clients

    def besides(self):
        return "; KWin tells of %d windows: %s; the quiz's pid is %s" % (
            len(self.told), ", ".join(json.dumps(each) for each in self.told),
            next((process.pid for name, process in self.processes if name == "quizarria"), None))

    def stop(self):
        if self.x11:
            self.x11.close()


class KWinScaled(KWin):
    """KWin 6 with a 1920x1080 output at a fractional scale, X11 programs applying the scale
    themselves (Plasma 6's default), told it through Xft.dpi as a Plasma session tells them."""

    output = (1920, 1080)
    x11_scale_themselves = True

    def __init__(self):
        super().__init__()
        self.monitor = tuple(round(n / self.scale) for n in self.output)


class KWin125(KWinScaled):
    name = "kwin-125"
    scale = 1.25


class KWin150(KWinScaled):
    name = "kwin-150"
    scale = 1.5


DESKTOPS = {desktop.name: desktop for desktop in (Mutter, MutterSecondMonitor, Sway, Weston, KWin, KWin125, KWin150)}


def play(desktop, quizarria):
    faults = []
    # What the checks below need of the game: a first screen to move, a reply dialog to place.
    answer_key.title()
    answer_key.first("typed question")
    quiz = desktop.start("quizarria", [quizarria], stdout=subprocess.DEVNULL,
                         stderr=open(os.path.join(desktop.work, "quiz.err"), "wb"))
    screens = []
    # Where the title screen was moved to: that monitor, and where the title screen appeared on
    # its first one, from that one's middle.
    moved = None

    def monitor_holding(window, monitors):
        cx, cy = window.centre()
        return next((m for m in monitors if m[0] <= cx < m[0] + m[2] and m[1] <= cy < m[1] + m[3]), None)

    def to_other_monitor(title):
        monitors = desktop.monitors()
        if len(monitors) != desktop.monitor_count:
            raise Failure("X11 programs see %d monitors, not %d" % (len(monitors), desktop.monitor_count))
        first = monitor_holding(title, monitors)
        other = next(m for m in monitors if m != first)
        cx, cy = title.centre()
        offset = (cx - (first[0] + first[2] / 2), cy - (first[1] + first[3] / 2))
        desktop.move(title.name, other[0] + 40, other[1] + 40)
        desktop.wait("%s to be on the other monitor" % title.label, lambda: monitor_holding(title, monitors) == other)
        print("wayland-desktop: %s moved: %s" % (title.label, title), flush=True)
        return other, offset

    def new_window(known):
        fresh = [w for w in desktop.account.shown()
                 if w not in known and w not in screens and w.name == desktop.account.focus]
        return fresh[0] if fresh else None

    def expect_screen(name, size, seconds=WAIT):
        def ready():
            window = new_window([])
            return (window and window.size == size and window.frame
                    and all(not s.shown for s in screens))
        desktop.wait("%s (%dx%d) to show alone with the focus" % (name, size[0], size[1]), ready, seconds)
        time.sleep(0.3)  # the frame settles
        desktop.read()
        window = new_window([])
        window.label = name
        if moved and len(screens) == 1:
            monitor, (dx, dy) = moved
            (x, y) = window.centre()
            if abs(x - (monitor[0] + monitor[2] / 2 + dx)) > SLACK or abs(y - (monitor[1] + monitor[3] / 2 + dy)) > SLACK:
                faults.append("%s is not centred on the monitor %s was moved to, %s: %s" % (
                    name, screens[0].label, monitor, window))
        elif screens:
            before = screens[-1]
            (x, y), (bx, by) = window.centre(), before.centre()
            if abs(x - bx) > SLACK or abs(y - by) > SLACK:
                faults.append("%s appeared somewhere else than %s before it: %s, %s" % (
                    name, before.label, window, before))
        else:
            x, y, w, h = window.frame
            monitors = desktop.monitors() if desktop.monitor_count > 1 else [(0, 0) + desktop.monitor]
            holding = next((m for m in monitors if m[0] <= x and m[1] <= y and x + w <= m[0] + m[2]
                            and y + h <= m[1] + m[3]), None)
            if not holding:
                faults.append("%s is not whole on a monitor: %s" % (name, window))
            # The whole window as the player sees it, frame and all where the desktop frames it.
            elif not desktop.places_screens_itself and (abs(x + w / 2 - (holding[0] + holding[2] / 2)) > SLACK
                                                     or abs(y + h / 2 - (holding[1] + holding[3] / 2)) > SLACK):
                faults.append("%s is not centred on its monitor %s: %s" % (name, holding, window))
        if not window.framed:
            faults.append("%s has no frame of the desktop's own" % name)
        faults.extend(blurred(window, name))
        screens.append(window)
        print("wayland-desktop: %s shown: %s" % (name, window), flush=True)
        return window

    def blurred(window, name):
        if window.magnified is None or window.magnified == 1:
            return []
        return ["%s is drawn at %s of its pixels for each of the output's: %s scales it (%s)" % (
            name, window.magnified, desktop.name, window)]

    def dialog_as_asked(dialog, screen, name):
        """Where the desktop places a dialog itself: that the quiz made it its screen's, asked for it
        centred over its screen as the toolkit knows it (weston 10 moves each window by its frame
        without telling the toolkit), and got the size it asked for."""
        owner, place, size = desktop.asked(dialog)
        _, screen_place, screen_size = desktop.asked(screen)
        found = []
        if owner != screen.name:
            found.append("the reply dialog does not belong to %s (%s): WM_TRANSIENT_FOR is %s" % (
                name, screen.name, owner))
        if size != dialog.size:
            found.append("the reply dialog is %dx%d, the quiz asked for %s" % (dialog.size + (size,)))
        if not place or not screen_place:
            found.append("the quiz asked for no place for the reply dialog (%s) or for %s (%s)" % (
                place, name, screen_place))
        else:
            (x, y), (w, h) = place, size or dialog.size
            (sx, sy), (sw, sh) = screen_place, screen_size or screen.size
            # Over the screen where the toolkit knows it: where the quiz asked for it (weston 10
            # moves it by its frame untold), or where the desktop put it (weston 14 tells).
            centres = [(sx + sw / 2, sy + sh / 2), screen.centre()]
            if not any(abs(x + w / 2 - cx) <= SLACK and abs(y + h / 2 - cy) <= SLACK for cx, cy in centres):
                found.append("the quiz asked for the reply dialog at %d,%d %dx%d, not centred over %s, "
                             "asked for at %d,%d %dx%d" % (place + (w, h, name) + screen_place + (sw, sh)))
        print("wayland-desktop: %s placed the reply dialog itself: %s, %+d,%+d from %s; the quiz asked for "
              "%s, for %s %s" % (desktop.name, dialog, dialog.frame[0] - screen.frame[0],
                                 dialog.frame[1] - screen.frame[1], name, place, name, screen_place), flush=True)
        return found

    counts = {True: 0, False: 0}
    record = desktop.record()

    def where(entry):
        return "%s (answer key entry %d)" % (entry[1]["name"], entry[0] + 1)

    def tells_news(expected, entry, what):
        """Waits for the screen to tell this news, and reports it if it does not."""
        deadline = time.monotonic() + WAIT
        while True:
            told = screen_told(quiz.pid, desktop.env)
            if news(told) == sorted(expected):
                print("wayland-desktop: %s: %s: %s" % (entry[1]["name"], what, ", ".join(expected)), flush=True)
                return
            if time.monotonic() > deadline or quiz.poll() is not None:
                faults.append("%s: %s should show %s; the window tells %s" % (
                    where(entry), what, ", ".join('"%s"' % each for each in expected), told_text(told)))
                return
            time.sleep(0.2)

    def answered(right, entry, what):
        counts[right] += 1
        tells_news([answer_key.verdict(right)], entry, what)

    def shows_question(entry):
        deadline = time.monotonic() + WAIT
        while (told := screen_told(quiz.pid, desktop.env)) is None and time.monotonic() < deadline:
            time.sleep(0.2)
        question = entry[1]["question"]["text"]
        if ("label", question) not in (told or []):
            faults.append('%s: the question "%s" is not shown; the window tells %s' % (
                where(entry), question, told_text(told)))
        elif news(told):
            faults.append("%s: a verdict shows before any answer: %s" % (where(entry), news(told)))

    game = list(enumerate(answer_key.screens()))
    turn = 0
    for entry in game:
        index, screen_key = entry
        name, size = screen_key["name"], tuple(screen_key["client"])
        if not screens or screens[-1].label != name:
            expect_screen(name, size)
        screen = screens[-1]
        if desktop.monitor_count > 1 and not moved:
            moved = to_other_monitor(screen)
        if "question" in screen_key:
            shows_question(entry)
        if screen_key["kind"] == "typed":
            # The right reply first, its verdict read; then a wrong one, the dialog's last, after
            # which the move-on key is pressed at once: its verdict shows in the totals.
            for reply, last in ((screen_key["rightReply"], False), (answer_key.said_wrong(screen_key), True)):
                desktop.press(keysym(screen_key["replyButton"]["key"]))
                desktop.wait("the reply dialog to open over %s" % name,
                             lambda: new_window([screen]) is not None and new_window([screen]).frame)
                time.sleep(0.3)
                desktop.read()
                dialog = new_window([screen])
                dialog.label = "the reply dialog"
                print("wayland-desktop: the reply dialog shown: %s" % dialog, flush=True)
                if not dialog.framed:
                    faults.append("the reply dialog has no frame of the desktop's own")
                if dialog.maximizable:
                    faults.append("%s offers to maximise the reply dialog" % desktop.name)
                faults.extend(blurred(dialog, "the reply dialog"))
                if desktop.places_dialogs_itself:
                    faults.extend(dialog_as_asked(dialog, screen, name))
                elif not dialog.within(screen):
                    faults.append("the reply dialog is not over %s: %s, %s" % (name, dialog, screen))
                desktop.type(reply)
                desktop.press(RETURN)
                desktop.wait("the reply dialog to close after Return", lambda: not dialog.shown)
                if desktop.keyboard_back_late:
                    closed = time.monotonic()
                    desktop.wait("%s to have the keyboard again" % name, lambda: desktop.account.focus == screen.name)
                    print("wayland-desktop: %s gave %s the keyboard again %.1f s after the dialog closed" % (
                        desktop.name, name, time.monotonic() - closed), flush=True)
                if last:
                    counts[reply == screen_key["rightReply"]] += 1
                else:
                    answered(True, entry, "the right reply '%s'" % reply)
            # At once: a desktop that hands the focus back late loses this key. Judged by what
            # Xwayland saw: where the key reached no window of the quiz, the desktop had not given
            # it the keyboard yet (on a loaded machine a while after the dialog went); then the
            # key goes again once it has, and that one must move on.
            mark = record.mark()
            desktop.press(PAGE_DOWN)
            following = game[index + 1][1]
            try:
                expect_screen(following["name"], tuple(following["client"]), seconds=10)
            except Failure:
                # A key handed to a client, never the server's own (0): the quiz is Xwayland's one.
                reached = [seen for seen in record.since(mark) if isinstance(seen, xrecord.Input)
                           and seen.kind == X.KeyPress and seen.client != 0]
                if reached:
                    faults.append("Page Down pressed as the reply dialog closed reached %s and did not move on"
                                  % name)
                else:
                    print("wayland-desktop: Page Down pressed as the reply dialog closed reached no window of "
                          "the quiz: %s had not given it the keyboard yet; pressed again once it has"
                          % desktop.name, flush=True)
                desktop.wait("%s to have the keyboard" % name, lambda: desktop.account.focus == screen.name)
                desktop.press(PAGE_DOWN)
                expect_screen(following["name"], tuple(following["client"]))
            continue
        if screen_key["kind"] == "choice":
            option = answer_key.right_option(screen_key)
            desktop.press(keysym(option["key"]))
            answered(True, entry, "the right answer, %s (key %s)" % (option["control"], option["key"]))
        elif screen_key["kind"] == "statistics":
            desktop.press(keysym(screen_key["totalsButton"]["key"]))
            tells_news(["%s %d" % (total["word"], number)
                        for total, number in answer_key.totals_shown(counts[True], counts[False])], entry,
                       "after %d right answers and %d wrong ones, the totals" % (counts[True], counts[False]))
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
    if len(sys.argv) != 3 or sys.argv[1] not in DESKTOPS:
        print(__doc__, file=sys.stderr)
        return 2
    desktop = DESKTOPS[sys.argv[1]]()
    try:
        desktop.up()
        desktop.accessibility_up()
        faults = play(desktop, os.path.abspath(sys.argv[2]))
    except (Failure, answer_key.Missing) as failure:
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
