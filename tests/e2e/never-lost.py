#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Quizarria developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Ways a player could lose their way, tried on a real X server with a window manager (openbox)
whose screen is split into RandR monitors: two of 1024x768 side by side unless said otherwise.

SCENARIO is one of:
  second-monitor  the title screen moved to the second monitor, then every screen after it and
                  the reply dialog must appear centred there (the pointer stays on the first);
                  and a game started with the pointer on the second monitor starts there.
  double-click    a double-click on each arrow (a triple-click on some, fast or at a slow
                  player's pace) moves on exactly once: the screen after it stays on view, and
                  on the last question the statistics stay on view, the program running; a
                  single click on the stop sign ends it.
  next-screen     a double-click, presses 200 or 350 ms apart, on each of several points of every
                  arrow and of the stop sign: the rest of it acts on nothing of the screen it
                  brought, which shows unanswered, without a verdict, and the stop sign ends the
                  quiz once; and a left click 150 ms after a right one on an arrow moves on.
  typed-at-once   the reply typed with no pause after Space on the reply button, before the
                  dialog has the keyboard, and with its first letter pressed while Space is
                  still down: it goes in whole, and is judged right.
  shrunk-monitor  one 1920x1080 monitor at twice the scale shrinks to 1024x600 under the screen
                  on view: it is placed anew as the next screen would be, its arrow on the monitor.
  held-keys       each move-on key held down 1.5 s, with X's auto-repeat on, moves on one
                  screen, from the title and from the last question; Space held on the reply
                  button opens the dialog with nothing typed into it.
  largest-part    two 1024x768 monitors on a diagonal, nothing between them: a screen dragged so
                  that its centre is on no monitor, most of it on the first, then one dragged
                  mostly off the desktop from the second: each next screen appears centred on
                  the monitor that held most of the one before.
  fit-WxH-DPI     one monitor of WxH, the desktop's scale set by Xft.dpi: every screen appears
                  at the largest scale that fits it, frame and all, on the monitor (where none
                  does, at 1 with its frame's top-left corner on it), and a whole game is played
                  by its arrows (by keys where nothing fits) to the end.

Screens, sizes and boxes come from the answer key (tests/answer-key.json). Clicks are made at a
player's pace: a while after each screen appears, as a double-click would not be. What the X
server saw is recorded (xrecord.py): a multi-click's case is judged by its presses' own
timestamps, the clock the quiz reads, and made again where they fell outside the gap it means;
a held key by the repeats the server made; and a screen is looked at once the quiz has taken in
every event sent it, never after a sleep of a length that a loaded machine may outrun.

usage: never-lost.py SCENARIO QUIZARRIA
  (fit-1366x768-192, fit-1280x800-144, fit-1920x1080-192, fit-640x480-96, fit-1024x600-192)
"""

import math
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import answer_key  # noqa: E402
import xrecord  # noqa: E402 (beside this script)
from xdesktop import (WAIT, HOLD, CaseNotMade, Desktop, Failure, monitor_of, placed_on, poll,  # noqa: E402
                      within)
from Xlib import X  # noqa: E402

SIDE_BY_SIDE = [(0, 0, 1024, 768), (1024, 0, 1024, 768)]
# Two monitors touching at a corner: above the second and left of it, no monitor at all.
DIAGONAL = [(0, 0, 1024, 768), (1024, 768, 1024, 768)]
# Each fit scenario's monitor size, Xft.dpi, the scale its screens must appear at (the largest
# quarter up to the desktop's at which a screen and openbox's frame, under 40 pixels, fit the
# monitor; never below 1), and whether they fit at that scale.
FITS = {
    "fit-1366x768-192": ((1366, 768), 192, 1.25, True),
    "fit-1280x800-144": ((1280, 800), 144, 1.25, True),
    "fit-1920x1080-192": ((1920, 1080), 192, 1.75, True),
    "fit-640x480-96": ((640, 480), 96, 1, False),
    "fit-1024x600-192": ((1024, 600), 192, 1, False),
}
# The shrunk-monitor scenario's monitor, 1920x1080 at Xft.dpi 192, shrunk to 1024x600: its screens
# at 1.75, then at 1 (nothing fits it at more).
SHRINK_FROM = (1920, 1080)
SHRUNK = (0, 0, 1024, 600)
SHRINK_SCALES = (1.75, 1)
TITLE_BAR = 40  # pixels, at most, of a window manager's title bar
PACE = 0.6  # seconds a player takes before clicking on a new screen: more than a double-click
GOLDEN = os.environ["QUIZ_REFERENCES"]  # the build's Qt release's, at 1
# The desktop's double-click interval in the multi-click scenarios, as a player may set it
# (GNOME's settings offer up to 1000 ms): published as XSETTINGS do, read through Qt's GTK
# platform theme as on GNOME. Wide enough that a loaded machine, which has stretched presses sent
# 390 ms apart to 402 ms, keeps a case inside it; each case is judged by its presses' timestamps.
DOUBLE_CLICK_INTERVAL = 1000
TRIES = 3  # times a case whose presses fell outside the gap it means is made again
# The clicks each arrow gets in the double-click scenario, as (press, release) moments in seconds
# from the first press: a double-click, but a triple-click on a question in the middle, and
# presses 300 ms apart, each held 90 ms, on the first question and on the last one, there where
# the next screen's stop sign will lie under its arrow: each press within the desktop's
# double-click interval of the one before, so it counts them one click.
DOUBLE = [(0, 0.01), (0.09, 0.1)]
TRIPLE = DOUBLE + [(0.18, 0.19)]
SLOW_TRIPLE = [(0, 0.09), (0.3, 0.39), (0.6, 0.69)]


# The double-clicks of the next-screen scenario: presses 200 and 350 ms apart, each held 90 ms,
# within the desktop's interval; and the points of a box clicked, as fractions of its width and
# height: its middle, near its top-left corner, the middle of its top edge.
PACED_DOUBLES = {"200 ms": [(0, 0.09), (0.2, 0.29)], "350 ms": [(0, 0.09), (0.35, 0.44)]}
POINTS = {"middle": (0.5, 0.5), "top-left": (0.05, 0.08), "top": (0.5, 0.08)}
# A right click and, 150 ms after its press, a left one: two clicks, the desktop pairs one
# button's presses only.
RIGHT_THEN_LEFT = [(0, 0.03, "3"), (0.15, 0.18, "1")]


def middle_within(box, part):
    """The middle of a part of a box as a point of that box, as in POINTS."""
    return ((part[0] + part[2] / 2 - box[0]) / box[2], (part[1] + part[3] / 2 - box[1]) / box[3])


def multi_clicks():
    """The clicks of each screen's arrow that gets other than a double-click, as (clicks, point of
    the arrow's box as in POINTS, the case they cannot make in this layout or None): on the last
    question where the key's boxes put the next screen's forward control, the stop sign, under
    the arrow; where nothing of it lies under the arrow, on its middle, saying so."""
    questions = answer_key.every("question")
    last = questions[-1]
    following = answer_key.after(last)
    arrow = last["forward"]["box"]
    over = answer_key.over_next(last, arrow, following["forward"]["box"])
    if over:
        point = middle_within(arrow, over)
        unmade = None
    else:
        point = POINTS["middle"]
        unmade = ("%s's arrow lies over no part of %s's %s (answer key boxes): the slow triple-click is made "
                  "on the arrow's middle and checks that it moves on once, not that it leaves that control alone"
                  % (last["name"], following["name"], following["forward"]["control"]))
    return {questions[len(questions) // 2]["name"]: (TRIPLE, POINTS["middle"], None),
            questions[0]["name"]: (SLOW_TRIPLE, POINTS["middle"], None), last["name"]: (SLOW_TRIPLE, point, unmade)}


def over_next_control(screen):
    """Where on the screen's arrow (a point as in POINTS) a click lands, once the next screen
    shows, on one of its controls that take clicks, by the answer key's boxes, and that control's
    name; None where none lies under the arrow."""
    arrow = screen["forward"]["box"]
    following = answer_key.after(screen)
    controls = following.get("options", []) + [each for each in following.values()
                                               if isinstance(each, dict) and "box" in each]
    for control in controls:
        over = answer_key.over_next(screen, arrow, control["box"])
        if over:
            return middle_within(arrow, over), control["control"]
    return None


# X's auto-repeat as a player's desktop has it: after 300 ms, 30 a second.
REPEAT = ("300", "30")


def wait_screen(desktop, screen, before, scale=1):
    """The quiz's one window once it is another than `before` and, given a screen, of its size
    at the scale, give or take the pixel that rounding may add."""
    size = screen and tuple(round(n * scale) for n in screen["client"])

    def alone():
        window = desktop.alone(before)
        if window:
            geometry = desktop.geometry(window)
            if geometry and (not size or all(abs(a - b) <= 1 for a, b in zip(geometry[2:], size))):
                return window
        return None

    what = "%s (%dx%d)" % (screen["name"], size[0], size[1]) if screen else "another screen"
    return poll(what + " to show alone", alone)


def frame_of(desktop, window):
    """The window's frame as openbox tells it, which a screen is centred by: x, y, width, height."""
    return poll("the frame of window %s" % window, lambda: desktop.frame(window))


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
    poll(title["name"] + " to be on the second monitor", lambda: monitor_of(desktop, desktop.geometry(window)) == 1)
    for screen, following in zip(screens, screens[1:]):
        time.sleep(PACE)
        if screen["kind"] == "typed":
            desktop.click(window, screen["replyButton"]["box"])
            # Listed once viewable: the window manager has placed and framed it, then mapped it.
            dialog = poll("the reply dialog", lambda: [w for w in desktop.windows() if w != window])[0]
            desktop.settle()  # and the quiz has taken in whatever that told it
            place, over = desktop.geometry(dialog), desktop.geometry(window)
            dialog_centre = (place[0] + place[2] / 2, place[1] + place[3] / 2)
            screen_centre = (over[0] + over[2] / 2, over[1] + over[3] / 2)
            # The dialog and the screen wear the same frame: their contents share a centre.
            if abs(dialog_centre[0] - screen_centre[0]) > 2 or abs(dialog_centre[1] - screen_centre[1]) > 2:
                faults.append("the reply dialog is not centred over %s: %s, %s" % (screen["name"], place, over))
            print("never-lost: the reply dialog at %s over %s at %s" % (place, screen["name"], over), flush=True)
            desktop.run("xdotool", "windowfocus", "--sync", dialog)
            desktop.run("xdotool", "type", "--delay", "20", screen["rightReply"])
            desktop.run("xdotool", "key", "Return")
            poll("the reply dialog to close", lambda: desktop.windows() == [window])
            time.sleep(PACE)
        desktop.click(window, screen["forward"]["box"])
        window = wait_screen(desktop, following, window)
        place = frame_of(desktop, window)
        print("never-lost: %s, its frame at %s" % (following["name"], place), flush=True)
        if not placed_on(place, desktop.monitors[1]):
            faults.append("%s's frame is not centred on the second monitor: at %s" % (following["name"], place))
    time.sleep(PACE)
    desktop.click(window, answer_key.statistics()["forward"]["box"])
    poll("the quiz to end after the stop sign", desktop.quiz_ended)

    # A game started where the player is: the pointer on the second monitor.
    desktop.pointer(1024 + 100, 100)
    desktop.start_quiz(quizarria)
    window = wait_screen(desktop, title, None)
    # Moved once the window manager has framed it, where it told the frame late: waited for as
    # long as any window, a bound for a hang on a loaded machine, not a verdict.
    try:
        place = poll("the frame of %s to be centred on the second monitor" % title["name"],
                     lambda: (lambda frame: frame if frame and placed_on(frame, desktop.monitors[1]) else None)(
                         desktop.frame(window)))
        print("never-lost: %s, started with the pointer on the second monitor, its frame at %s"
              % (title["name"], place), flush=True)
    except Failure:
        faults.append("%s started with the pointer on the second monitor has its frame not centred there: at %s"
                      % (title["name"], desktop.frame(window)))
    ended_quiz(desktop)
    return faults


def nearest_screen(desktop, window, screens, states=("",)):
    """Which screen the window shows, by name, the one whose reference picture it is nearest to;
    with more than one state ("right", "wrong"), which screen and state."""
    shot = os.path.join(desktop.work, "shot.ppm")
    desktop.picture(window, shot)
    best = None
    for screen, look in ((screen, state) for screen in screens for state in states):
        name = screen["name"]
        reference_picture = os.path.join(GOLDEN, answer_key.reference_name(screen, look))
        done = subprocess.run(["compare", "-metric", "RMSE", reference_picture, shot, "null:"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        try:
            distance = float(done.stderr.split()[0])
        except (IndexError, ValueError):
            continue  # not of the same size
        if best is None or distance < best[0]:
            best = (distance, name if len(states) == 1 else (name, look))
    return best and best[1]


def made_again(what, game):
    """Plays a game until its cases are made as meant, TRIES times at most: a case whose presses
    the server stamped outside the gap it means is not the case the game checks, whatever the
    quiz then did."""
    for attempt in range(1, TRIES + 1):
        try:
            return game()
        except CaseNotMade as unmade:
            print("never-lost: %s, try %d: %s; made again" % (what, attempt, unmade), flush=True)
            last = unmade
    raise Failure("%s: the case could not be made in %d tries, the last: %s" % (what, TRIES, last))


def new_game(desktop, quizarria):
    """The quiz started anew with the pointer on the first monitor: its title screen's window."""
    desktop.pointer(0, 0)
    desktop.start_quiz(quizarria)
    return wait_screen(desktop, answer_key.title(), None)


def arrow_multi_clicked(desktop, window, screen, clicks, point):
    """A player's multi-click on the screen's arrow a while after it appeared, and whatever it
    made drawn: the presses' moments by the server's clock."""
    time.sleep(PACE)
    apart = desktop.multi_click(window, screen["forward"]["box"], clicks, point)
    desktop.settle()
    return apart


def ended_quiz(desktop):
    if not desktop.quiz_ended():
        desktop.quiz.terminate()
        desktop.quiz.wait(WAIT)


def double_click(desktop, quizarria):
    screens = answer_key.screens()
    clicked = multi_clicks()

    def game():
        faults = []
        window = new_game(desktop, quizarria)
        try:
            for index, (screen, following) in enumerate(zip(screens, screens[1:])):
                clicks, point, unmade = clicked.get(screen["name"], (DOUBLE, POINTS["middle"], None))
                kind = "%d-click%s" % (len(clicks), " %d ms apart" % round(clicks[1][0] * 1000))
                if unmade:
                    print("never-lost: " + unmade, flush=True)
                apart = arrow_multi_clicked(desktop, window, screen, clicks, point)
                if desktop.quiz_ended():
                    faults.append("a %s on %s's arrow ended the quiz" % (kind, screen["name"]))
                    return faults
                window = wait_screen(desktop, None, window)
                shown = nearest_screen(desktop, window, screens[index + 1:])
                print("never-lost: a %s on %s's arrow (presses at %s ms by the server) shows %s"
                      % (kind, screen["name"], apart, shown), flush=True)
                if shown != following["name"]:
                    faults.append("a %s on %s's arrow showed %s, not %s" % (kind, screen["name"], shown,
                                                                           following["name"]))
                    return faults
            time.sleep(PACE)
            desktop.click(window, answer_key.statistics()["forward"]["box"])
            poll("the quiz to end after one click on the stop sign", desktop.quiz_ended)
            if desktop.quiz.returncode != 0:
                faults.append("the quiz ended with status %d, not 0" % desktop.quiz.returncode)
            return faults
        finally:
            ended_quiz(desktop)

    return made_again("a game of multi-clicks", game)


def next_screen(desktop, quizarria):
    faults = []
    screens = answer_key.screens()

    # Where on each arrow a click lands on a control of the next screen, by the key's boxes;
    # where none lies under an arrow, its middle, and the log says which case is not made there.
    over = {}
    for screen, following in zip(screens, screens[1:]):
        over[screen["name"]] = found = over_next_control(screen)
        print("never-lost: %s's arrow lies over %s" % (
            screen["name"], "%s of %s (answer key boxes)" % (found[1], following["name"]) if found
            else "no control of %s: its double-clicks there are made on its middle" % following["name"]), flush=True)

    def point_on(point, screen):
        if point:
            return point
        return over[screen["name"]][0] if over[screen["name"]] else POINTS["middle"]

    # A game for each pace and point: every arrow, then the stop sign, double-clicked there.
    def game(pace, clicks, where, point):
        window = new_game(desktop, quizarria)
        try:
            for index, (screen, following) in enumerate(zip(screens, screens[1:])):
                what = "a double-click %s apart %s" % (pace, where % ("%s's arrow" % screen["name"]))
                apart = arrow_multi_clicked(desktop, window, screen, clicks, point_on(point, screen))
                if desktop.quiz_ended():
                    return [what + " ended the quiz"]
                window = wait_screen(desktop, None, window)
                after = screens[index + 2] if index + 2 < len(screens) else None
                states = ("", "right", "wrong") if following.get("options") or following["kind"] == "typed" else ("",)
                shown = nearest_screen(desktop, window, [following] + ([after] if after else []), states)
                shown = (shown, "") if isinstance(shown, str) else shown
                print("never-lost: %s (presses at %s ms by the server) shows %s"
                      % (what, apart, "%s %s" % shown if shown else None), flush=True)
                if shown != (following["name"], ""):
                    return ["%s showed %s, not %s as it first appears (unanswered, no verdict)"
                            % (what, "%s %s" % shown if shown else None, following["name"])]
            time.sleep(PACE)
            stop = answer_key.statistics()["forward"]["box"]
            what = "a double-click %s apart %s" % (pace, where % "the stop sign" if point else "on the middle of the stop sign")
            apart = desktop.multi_click(window, stop, clicks, point or POINTS["middle"])
            try:
                poll("the quiz to end after " + what, desktop.quiz_ended)
            except Failure as failure:
                return [str(failure)]
            print("never-lost: %s (presses at %s ms by the server) ends the quiz with status %d"
                  % (what, apart, desktop.quiz.returncode), flush=True)
            if desktop.quiz.returncode != 0:
                return ["%s ended the quiz with status %d, not 0" % (what, desktop.quiz.returncode)]
            return []
        finally:
            ended_quiz(desktop)

    # The named points, and on each arrow the point over a control of the next screen.
    places = [("on the %s of %%s" % name, point) for name, point in POINTS.items()]
    places.append(("on %s where it lies over the next screen's control", None))
    for (pace, clicks), (where, point) in ((p, w) for p in PACED_DOUBLES.items() for w in places):
        faults += made_again("a game of double-clicks %s apart %s" % (pace, where % "each arrow"),
                             lambda: game(pace, clicks, where, point))

    # A right click, then a left one 150 ms later, on the title's arrow: the left one moves on.
    title = answer_key.title()

    def right_then_left():
        desktop.start_quiz(quizarria)
        window = wait_screen(desktop, title, None)
        try:
            time.sleep(PACE)
            desktop.multi_click(window, title["forward"]["box"], RIGHT_THEN_LEFT)
            try:
                wait_screen(desktop, answer_key.after(title), window)
                print("never-lost: a left click 150 ms after a right one on %s's arrow moves on" % title["name"],
                      flush=True)
                return []
            except Failure:
                return ["a left click 150 ms after a right one on %s's arrow did not move on" % title["name"]]
        finally:
            ended_quiz(desktop)

    faults += made_again("a right click, then a left one", right_then_left)
    return faults


def typed_at_once(desktop, quizarria):
    faults = []
    screens = answer_key.screens()
    typed = answer_key.first("typed question")
    space, reply = typed["replyButton"]["key"], typed["rightReply"]
    # As a typing aid types, or a quick typist on a loaded machine: every key at once, with no
    # pause for the dialog to appear; and the first letter pressed before Space is let go.
    ways = {"right after %s on the reply button" % space:
                ["key", "--delay", "0", space, "type", "--delay", "0", reply],
            "with its first letter pressed before %s on the reply button is let go" % space:
                ["keydown", space, "keydown", reply[0], "keyup", space, "keyup", reply[0],
                 "type", "--delay", "0", reply[1:]]}
    for way, commands in ways.items():
        desktop.start_quiz(quizarria)
        window = wait_screen(desktop, answer_key.title(), None)
        for screen, following in zip(screens, screens[1:]):
            if screen["name"] == typed["name"]:
                break
            time.sleep(PACE)
            desktop.run("xdotool", "key", screen["forward"]["keys"][0])
            window = wait_screen(desktop, following, window)
        time.sleep(PACE)
        mark = desktop.record.mark()
        desktop.run("xdotool", *commands)
        dialog = poll("the reply dialog", lambda: [w for w in desktop.windows() if w != window])[0]
        desktop.settle()  # every key is in
        # Which case the keys made: how many of the reply's letters the server took before the
        # quiz mapped its dialog (none on a quiet machine at times: then the dialog had them all).
        before = desktop.record.mapped_after(mark, dialog) or []
        codes = {desktop.record.keycode(letter) for letter in reply}
        early = sum(1 for seen in before if isinstance(seen, xrecord.Input) and seen.kind == X.KeyPress
                    and seen.detail in codes)
        print("never-lost: %d of the reply's %d letters came before the dialog was mapped" % (early, len(reply)),
              flush=True)
        desktop.run("xdotool", "windowfocus", "--sync", dialog)
        desktop.run("xdotool", "key", "Return")
        poll("the reply dialog to close", lambda: desktop.windows() == [window])
        desktop.settle()
        verdict = nearest_screen(desktop, window, [typed], ("right", "wrong"))
        said = answer_key.verdict(verdict[1] == "right")
        print("never-lost: the right reply typed %s: \"%s\"" % (way, said), flush=True)
        if said != answer_key.verdict(True):
            faults.append("on %s the right reply, typed %s, was judged \"%s\": letters were lost"
                          % (typed["name"], way, said))
        ended_quiz(desktop)
    return faults


def shrunk_monitor(desktop, quizarria):
    faults = []
    screens = answer_key.screens()
    title, second = screens[0], screens[1]
    desktop.pointer(0, 0)
    desktop.start_quiz(quizarria)
    window = wait_screen(desktop, title, None, SHRINK_SCALES[0])
    time.sleep(PACE)
    desktop.resize_monitor(0, SHRUNK)
    monitor = desktop.monitors[0]

    def refitted():
        frame = desktop.frame(window)
        geometry = desktop.geometry(window)
        size = tuple(round(n * SHRINK_SCALES[1]) for n in title["client"])
        if not frame or not geometry or any(abs(a - b) > 1 for a, b in zip(geometry[2:], size)):
            return None
        return frame if within((frame[0], frame[1], 1, 1), monitor) and placed_on(frame, monitor) else None

    try:
        frame = poll("%s to be placed anew on the shrunk monitor" % title["name"], refitted)
        print("never-lost: %s, its monitor shrunk to %dx%d, has its frame at %s" % (
            title["name"], SHRUNK[2], SHRUNK[3], frame), flush=True)
    except Failure as failure:
        faults.append("%s: it is at %s" % (failure, desktop.frame(window)))
        return faults
    x, y, _, _ = desktop.geometry(window)
    left, top, width, height = title["forward"]["box"]
    if not within((x + left, y + top, width, height), monitor):
        faults.append("%s's arrow is not on the shrunk monitor" % title["name"])
        return faults
    # Its arrow moves on, to a screen placed alike.
    desktop.click(window, title["forward"]["box"])
    window = wait_screen(desktop, second, window, SHRINK_SCALES[1])
    frame = desktop.frame(window)
    print("never-lost: %s at %s" % (second["name"], frame), flush=True)
    if not frame or not within((frame[0], frame[1], 1, 1), monitor) or not placed_on(frame, monitor):
        faults.append("%s after the shrunk monitor's has its frame at %s" % (second["name"], frame))
    ended_quiz(desktop)
    return faults


def held_keys(desktop, quizarria):
    faults = []
    screens = answer_key.screens()
    names = [screen["name"] for screen in screens]
    if desktop.run("xset", "r", "rate", *REPEAT) is None:
        raise Failure("could not turn X's auto-repeat on")
    typed = answer_key.first("typed question")
    title = answer_key.title()
    keys = title["forward"]["keys"]
    # A game for Space held on the reply button, moving on by key presses; then a game for each
    # move-on key, held on the title and on the last question.
    held_on = (title["name"], answer_key.every("question")[-1]["name"])
    games = [(keys[0], (), True)] + [(key, held_on, False) for key in keys]
    for key, held_on, reply_held in games:
        desktop.start_quiz(quizarria)
        window = wait_screen(desktop, title, None)
        for index, screen in enumerate(screens[:-1]):
            time.sleep(PACE)
            held = screen["name"] in held_on
            if screen["name"] == typed["name"] and reply_held:
                repeats = desktop.hold(typed["replyButton"]["key"])
                dialog = poll("the reply dialog", lambda: [w for w in desktop.windows() if w != window])[0]
                desktop.run("xdotool", "windowfocus", "--sync", dialog)
                desktop.run("xdotool", "type", "--delay", "20", typed["rightReply"])
                desktop.run("xdotool", "key", "Return")
                poll("the reply dialog to close", lambda: desktop.windows() == [window])
                desktop.settle()
                verdict = nearest_screen(desktop, window, [typed], ("right", "wrong"))
                print("never-lost: Space held on %s's reply button (repeated %d times), then the right reply: %s"
                      % (typed["name"], repeats, verdict[1]), flush=True)
                if verdict[1] != "right":
                    faults.append("Space held on %s's reply button typed into the reply: the right reply "
                                  "after it was judged wrong" % typed["name"])
            if held:
                repeats = desktop.hold(key)
            else:
                desktop.run("xdotool", "key", key)
            desktop.settle()
            what = "%s %s on %s" % (key, "held %.1f s (repeated %d times)" % (HOLD, repeats) if held else "pressed",
                                    screen["name"])
            if desktop.quiz_ended():
                faults.append(what + " ended the quiz")
                break
            window = wait_screen(desktop, None, window)
            shown = nearest_screen(desktop, window, screens[index + 1:])
            if held:
                print("never-lost: %s shows %s" % (what, shown), flush=True)
            if shown != names[index + 1]:
                faults.append("%s showed %s, not %s" % (what, shown, names[index + 1]))
                break
        ended_quiz(desktop)
    return faults


def largest_part(desktop, quizarria):
    faults = []
    screens = answer_key.screens()
    desktop.pointer(0, 0)
    desktop.start_quiz(quizarria)
    window = wait_screen(desktop, answer_key.title(), None)
    # Where each screen is dragged to (its frame's corner), and the monitor that then holds most
    # of it: first with its centre between the monitors, then mostly off the desktop.
    drags = [((800, 250), 0), ((1700, 1300), 1)]
    for screen, following, ((x, y), most) in zip(screens, screens[1:], drags):
        time.sleep(PACE)
        desktop.run("xdotool", "windowmove", "--sync", window, str(x), str(y))

        def dragged():
            at = desktop.geometry(window)
            return at if at and abs(at[0] - x) <= TITLE_BAR and abs(at[1] - y) <= TITLE_BAR else None

        place = poll("%s to be dragged to %d,%d" % (screen["name"], x, y), dragged)
        if monitor_of(desktop, place) is not None:
            raise Failure("%s dragged to %s has its centre on a monitor: the window manager moved it" % (
                screen["name"], place))
        time.sleep(PACE)
        # By key: the arrow may be off the desktop.
        desktop.run("xdotool", "key", "Next")
        window = wait_screen(desktop, following, window)
        shown = frame_of(desktop, window)
        print("never-lost: %s dragged to %s, %s's frame at %s" % (screen["name"], place, following["name"], shown),
              flush=True)
        if not placed_on(shown, desktop.monitors[most]):
            faults.append("%s dragged to %s, most of it on monitor %d: %s has its frame at %s, not centred there" % (
                screen["name"], place, most + 1, following["name"], shown))
    ended_quiz(desktop)
    return faults


def fit(desktop, quizarria, scale, fits):
    faults = []
    screens = answer_key.screens()
    monitor = desktop.monitors[0]
    desktop.pointer(0, 0)
    desktop.start_quiz(quizarria)
    window = None
    # Pixels a frame may be off the centre: a screen is placed in the layouts' pixels, each of which
    # is up to that many of the monitor's.
    slack = math.ceil(scale)

    def placed_well():
        frame = desktop.frame(window)
        if not frame or not within(frame if fits else (frame[0], frame[1], 1, 1), monitor):
            return None
        return frame if placed_on(frame, monitor, slack) else None

    for screen in screens:
        window = wait_screen(desktop, screen, window, scale)
        # The first screen may be moved once the window manager has framed it, where it told the
        # frame late.
        try:
            frame = poll("%s's frame %s the monitor %s" % (
                screen["name"], "centred on" if fits else "with its corner on, centred along what fits of",
                monitor), placed_well)
        except Failure as failure:
            faults.append("%s: its frame at %s" % (failure, desktop.frame(window)))
            return faults
        print("never-lost: %s at %.2f, its frame at %s" % (screen["name"], scale, frame), flush=True)
        time.sleep(PACE)
        if fits:
            x, y, _, _ = desktop.geometry(window)
            left, top, width, height = (round(n * scale) for n in screen["forward"]["box"])
            if not within((x + left, y + top, width, height), monitor):
                faults.append("%s's arrow is not on the monitor" % screen["name"])
            desktop.click(window, (left, top, width, height))
        else:
            desktop.run("xdotool", "key", "Next")
    poll("the quiz to end after the stop sign", desktop.quiz_ended)
    if desktop.quiz.returncode != 0:
        faults.append("the quiz ended with status %d, not 0" % desktop.quiz.returncode)
    return faults


SCENARIOS = {"second-monitor": second_monitor, "double-click": double_click, "next-screen": next_screen,
             "typed-at-once": typed_at_once, "shrunk-monitor": shrunk_monitor, "held-keys": held_keys,
             "largest-part": largest_part}


def main():
    if len(sys.argv) != 3 or (sys.argv[1] not in SCENARIOS and sys.argv[1] not in FITS):
        print(__doc__, file=sys.stderr)
        return 2
    if sys.argv[1] in FITS:
        size, dpi, scale, fits = FITS[sys.argv[1]]
        desktop = Desktop([(0, 0) + size], dpi, name="never-lost")
        scenario = lambda desktop, quizarria: fit(desktop, quizarria, scale, fits)  # noqa: E731
    elif sys.argv[1] == "shrunk-monitor":
        desktop = Desktop([(0, 0) + SHRINK_FROM], 192, name="never-lost")
        scenario = SCENARIOS[sys.argv[1]]
    else:
        multi = sys.argv[1] in ("double-click", "next-screen")
        desktop = Desktop(DIAGONAL if sys.argv[1] == "largest-part" else SIDE_BY_SIDE,
                          double_click=DOUBLE_CLICK_INTERVAL if multi else None, name="never-lost")
        scenario = SCENARIOS[sys.argv[1]]
    try:
        desktop.up()
        faults = scenario(desktop, os.path.abspath(sys.argv[2]))
    except (Failure, xrecord.Failure, answer_key.Missing) as failure:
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
