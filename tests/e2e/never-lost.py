#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Quizarria developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Two ways a player could lose their way, tried on a real X server with a window manager
(openbox) whose one 2048x768 screen is split into two 1024x768 RandR monitors, side by side.

SCENARIO is one of:
  second-monitor  the title screen moved to the second monitor, then every screen after it and
                  the reply dialog must appear centred there (the pointer stays on the first);
                  and a game started with the pointer on the second monitor starts there.
  double-click    a double-click on each arrow (a triple-click on some) moves on exactly once:
                  the screen after it stays on view, and on the last question the statistics
                  stay on view, the program running; a single click on the stop sign ends it.

Screens, sizes and boxes come from the answer key (tests/answer-key.json). Clicks are made at a
player's pace: a while after each screen appears, as a double-click would not be.

usage: never-lost.py second-monitor|double-click QUIZARRIA
"""

import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import answer_key  # noqa: E402
from marked import end_started  # noqa: E402 (beside this script)

MONITORS = [(0, 0, 1024, 768), (1024, 0, 1024, 768)]
WAIT = 10  # seconds for a window to show what a click asks for, on a loaded machine
TITLE_BAR = 40  # pixels, at most, of a window manager's title bar
PACE = 0.6  # seconds a player takes before clicking on a new screen: more than a double-click
GOLDEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "golden")


def triple_clicked():
    """The screens whose arrow gets three clicks in the double-click scenario, the others two: a
    question in the middle and the last one, whose next screen's stop sign lies under its arrow."""
    questions = answer_key.every("question")
    return {questions[len(questions) // 2]["name"], questions[-1]["name"]}


class Failure(Exception):
    pass


def poll(what, ready, seconds=WAIT):
    deadline = time.monotonic() + seconds
    while True:
        result = ready()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure("waited %d s for %s" % (seconds, what))
        time.sleep(0.05)


class Desktop:
    """Xvfb with two monitors, openbox, and the quiz; all of it ends with the desktop."""

    def __init__(self):
        self.work = tempfile.mkdtemp(prefix="never-lost-")
        self.env = {k: v for k, v in os.environ.items()
                    if not k.startswith(("QT_", "WAYLAND", "DBUS_", "XDG_"))}
        runtime = os.path.join(self.work, "runtime")
        os.mkdir(runtime, 0o700)
        self.env["XDG_RUNTIME_DIR"] = runtime
        self.processes = []
        self.quiz = None

    def start(self, argv, **kwargs):
        process = subprocess.Popen(argv, env=self.env, **kwargs)
        self.processes.append(process)
        return process

    def run(self, *argv):
        done = subprocess.run(argv, env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                              text=True, timeout=WAIT)
        return done.stdout if done.returncode == 0 else None

    def up(self):
        read_end, write_end = os.pipe()
        width = max(x + w for x, _, w, _ in MONITORS)
        height = max(y + h for _, y, _, h in MONITORS)
        # -noreset: the monitors are the server's state, which a reset would drop.
        self.start(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % (width, height),
                    "-nolisten", "tcp", "-noreset"],
                   pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as number:
            self.env["DISPLAY"] = ":" + number.readline().strip()
        poll("the X server", lambda: self.run("xdpyinfo") is not None)
        for n, (x, y, w, h) in enumerate(MONITORS):
            # The first monitor takes the server's one output, the others none; 96 dpi.
            output = "screen" if n == 0 else "none"
            geometry = "%d/%dx%d/%d+%d+%d" % (w, round(w * 25.4 / 96), h, round(h * 25.4 / 96), x, y)
            if self.run("xrandr", "--setmonitor", "screen~%d" % (n + 1), geometry, output) is None:
                raise Failure("could not make monitor %d" % (n + 1))
        listed = self.run("xrandr", "--listmonitors") or ""
        if not listed.startswith("Monitors: %d" % len(MONITORS)):
            raise Failure("the X server has not the monitors asked for: " + listed)
        with open(os.path.join(self.work, "wm.log"), "wb") as log:
            self.start(["openbox", "--sm-disable"], stdout=log, stderr=subprocess.STDOUT)
        poll("openbox", lambda: "window id" in (self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK") or ""))

    def down(self):
        end_started(self.processes)
        subprocess.run(["rm", "-rf", self.work], check=False)

    def start_quiz(self, quizarria):
        self.quiz = self.start([quizarria], stdout=subprocess.DEVNULL,
                               stderr=open(os.path.join(self.work, "quiz.err"), "wb"))

    def quiz_ended(self):
        return self.quiz.poll() is not None

    def windows(self):
        """The quiz's mapped windows."""
        listed = self.run("xdotool", "search", "--all", "--onlyvisible", "--pid", str(self.quiz.pid)) or ""
        return sorted(listed.split())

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

    def pointer(self, x, y):
        self.run("xdotool", "mousemove", "--sync", str(x), str(y))

    def click(self, window, box, clicks=1):
        """Clicks the middle of a box of the window's client area, a double-click as players do."""
        x, y, _, _ = self.geometry(window)
        left, top, width, height = box
        self.pointer(x + left + width // 2, y + top + height // 2)
        if self.run("xdotool", "click", "--repeat", str(clicks), "--delay", "80", "1") is None:
            raise Failure("could not click")


def monitor_of(geometry):
    x, y, w, h = geometry
    cx, cy = x + w / 2, y + h / 2
    for n, (mx, my, mw, mh) in enumerate(MONITORS):
        if mx <= cx < mx + mw and my <= cy < my + mh:
            return n
    return None


def centred_on(geometry, monitor):
    x, y, w, h = geometry
    mx, my, mw, mh = MONITORS[monitor]
    return abs(x - (mx + (mw - w) // 2)) <= 1 and abs(y - (my + (mh - h) // 2)) <= 1


def wait_screen(desktop, screen, before):
    """The quiz's one window once it is another than `before` and, given a screen, of its size."""
    size = screen and tuple(screen["client"])

    def alone():
        windows = desktop.windows()
        if len(windows) == 1 and windows[0] != before:
            geometry = desktop.geometry(windows[0])
            if geometry and (not size or geometry[2:] == size):
                return windows[0]
        return None

    what = "%s (%dx%d)" % (screen["name"], size[0], size[1]) if screen else "another screen"
    return poll(what + " to show alone", alone)


def second_monitor(desktop, quizarria):
    faults = []
    screens = answer_key.screens()
    title = answer_key.title()
    answer_key.first("typed question")  # whose reply dialog must appear over its screen
    desktop.pointer(0, 0)
    desktop.start_quiz(quizarria)
    window = wait_screen(desktop, title, None)
    # Moved as a player drags it: the frame's corner to a place on the second monitor.
    desktop.run("xdotool", "windowmove", "--sync", window, "1100", "40")
    poll(title["name"] + " to be on the second monitor", lambda: monitor_of(desktop.geometry(window)) == 1)
    for screen, following in zip(screens, screens[1:]):
        time.sleep(PACE)
        if screen["kind"] == "typed":
            desktop.click(window, screen["replyButton"]["box"])
            dialog = poll("the reply dialog", lambda: [w for w in desktop.windows() if w != window])[0]
            time.sleep(0.3)  # placed by the window manager
            place, over = desktop.geometry(dialog), desktop.geometry(window)
            dialog_centre = (place[0] + place[2] / 2, place[1] + place[3] / 2)
            screen_centre = (over[0] + over[2] / 2, over[1] + over[3] / 2)
            # The toolkit centres the dialog's frame, title bar and all, over the screen's.
            if abs(dialog_centre[0] - screen_centre[0]) > 2 or abs(dialog_centre[1] - screen_centre[1]) > TITLE_BAR:
                faults.append("the reply dialog is not centred over %s: %s, %s" % (screen["name"], place, over))
            print("never-lost: the reply dialog at %s over %s at %s" % (place, screen["name"], over), flush=True)
            desktop.run("xdotool", "windowfocus", "--sync", dialog)
            desktop.run("xdotool", "type", "--delay", "20", screen["rightReply"])
            desktop.run("xdotool", "key", "Return")
            poll("the reply dialog to close", lambda: desktop.windows() == [window])
            time.sleep(PACE)
        desktop.click(window, screen["forward"]["box"])
        window = wait_screen(desktop, following, window)
        place = desktop.geometry(window)
        print("never-lost: %s at %s" % (following["name"], place), flush=True)
        if not centred_on(place, 1):
            faults.append("%s is not centred on the second monitor: at %s" % (following["name"], place))
    time.sleep(PACE)
    desktop.click(window, answer_key.statistics()["forward"]["box"])
    poll("the quiz to end after the stop sign", desktop.quiz_ended)

    # A game started where the player is: the pointer on the second monitor.
    desktop.pointer(1024 + 100, 100)
    desktop.start_quiz(quizarria)
    window = wait_screen(desktop, title, None)
    place = desktop.geometry(window)
    print("never-lost: %s, started with the pointer on the second monitor, at %s" % (title["name"], place), flush=True)
    if not centred_on(place, 1):
        faults.append("%s started with the pointer on the second monitor is not centred there: at %s"
                      % (title["name"], place))
    desktop.quiz.terminate()
    desktop.quiz.wait(WAIT)
    return faults


def nearest_screen(desktop, window, screens):
    """Which screen the window shows, by name: the one whose reference picture it is nearest to."""
    shot = os.path.join(desktop.work, "shot.ppm")
    desktop.run("import", "-window", window, "ppm:" + shot)
    best = None
    for screen in screens:
        name = screen["name"]
        reference = os.path.join(GOLDEN, answer_key.reference_name(screen))
        done = subprocess.run(["compare", "-metric", "RMSE", reference, shot, "null:"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        try:
            distance = float(done.stderr.split()[0])
        except (IndexError, ValueError):
            continue  # not of the same size
        if best is None or distance < best[0]:
            best = (distance, name)
    return best and best[1]


def double_click(desktop, quizarria):
    faults = []
    screens = answer_key.screens()
    triple = triple_clicked()
    desktop.pointer(0, 0)
    desktop.start_quiz(quizarria)
    window = wait_screen(desktop, answer_key.title(), None)
    for index, (screen, following) in enumerate(zip(screens, screens[1:])):
        time.sleep(PACE)
        clicks = 3 if screen["name"] in triple else 2
        desktop.click(window, screen["forward"]["box"], clicks)
        time.sleep(1)  # whatever the later clicks did is on view by now
        if desktop.quiz_ended():
            faults.append("a %d-click on %s's arrow ended the quiz" % (clicks, screen["name"]))
            return faults
        window = wait_screen(desktop, None, window)
        shown = nearest_screen(desktop, window, screens[index + 1:])
        print("never-lost: a %d-click on %s's arrow shows %s" % (clicks, screen["name"], shown), flush=True)
        if shown != following["name"]:
            faults.append("a %d-click on %s's arrow showed %s, not %s" % (
                clicks, screen["name"], shown, following["name"]))
            return faults
    time.sleep(PACE)
    desktop.click(window, answer_key.statistics()["forward"]["box"])
    poll("the quiz to end after one click on the stop sign", desktop.quiz_ended)
    if desktop.quiz.returncode != 0:
        faults.append("the quiz ended with status %d, not 0" % desktop.quiz.returncode)
    return faults


SCENARIOS = {"second-monitor": second_monitor, "double-click": double_click}


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in SCENARIOS:
        print(__doc__, file=sys.stderr)
        return 2
    desktop = Desktop()
    try:
        desktop.up()
        faults = SCENARIOS[sys.argv[1]](desktop, os.path.abspath(sys.argv[2]))
    except (Failure, answer_key.Missing) as failure:
        faults = [str(failure)]
    finally:
        errors = os.path.join(desktop.work, "quiz.err")
        output = open(errors, errors="replace").read().strip() if os.path.exists(errors) else ""
        desktop.down()
    if faults and output:
        print("never-lost: the quiz's error output:\n" + output, file=sys.stderr)
    for fault in faults:
        print("never-lost: FAIL: " + fault, file=sys.stderr)
    if not faults:
        print("never-lost: %s: every screen where the player is" % sys.argv[1])
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
