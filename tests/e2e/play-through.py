#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Quizarria developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Plays the shipped quiz as a player meets it: on an X server of its own, with the pointer or
with the keyboard only, from the title screen to the stop sign, on a desktop at scale 1 or
scaled by the toolkit's own setting or by the X server's font resolution; at scale 1 with the
pointer, then ends a game from a window's close box, and another from the typed question's
close box while its reply dialog is open. Every screen, box, key and reply is the
answer key's (tests/answer-key.json); every click goes to the middle of a control's box on the
window showing then. What each screen tells (its question, each verdict, the totals) is read
over the accessibility bus, the same at every scale: each answer must get the verdict the key
promises, and the totals must add up the answers given.

usage: play-through.py QUIZARRIA CLOSE-WINDOW [mouse|keys [SCALE [ANSWERS [LAYOUT]]]]
  SCALE: 1 (the default), factor=F (QT_SCALE_FACTOR=F) or xft-dpi=N (Xft.dpi: N, scale N/96)
  ANSWERS: right (the default): every question right; mixed: every other one wrong, from the
  first by the keys, from the second by the pointer. The typed question is always answered
  wrong, then right.
  LAYOUT: the X server's keyboard layout, us (the default) or fr: on the French (AZERTY) one
  the keys answer by turns with an option's top-row key as it is, "&" for 1, with the same
  key and Shift, its digit, and with the keypad, and the reply is typed in that layout.
"""

import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
import accessible  # noqa: E402 (beside this script)
import answer_key  # noqa: E402
import xrecord  # noqa: E402 (beside this script)
from xdesktop import Desktop, Failure, poll  # noqa: E402 (beside this script)

# A player's pace: the quiz takes a click sooner than the double-click interval (400 ms) after
# the click before for the rest of a double-click.
PACE = 0.5
# Asking the accessibility bus takes a while: at most about fifteen seconds of looks.
LOOKS = 30
LOOK_PAUSE = 0.2
# On the French layout the top-row keys as they are, which give no digit (xdotool's names).
AZERTY_TOP_ROW = {"1": "ampersand", "2": "eacute", "3": "quotedbl", "4": "apostrophe"}


class Usage(Exception):
    pass


def arguments(argv):
    """The game asked for: (quizarria, close-window, played_with, scaling, scale, dpi, answers, layout)."""
    if not 3 <= len(argv) <= 7:
        raise Usage(__doc__)
    quizarria, close_window, played_with, scaling, answers, layout = argv[1:3] + (argv[3:] + [None] * 4)[:4]
    played_with, scaling, answers, layout = played_with or "mouse", scaling or "1", answers or "right", layout or "us"
    dpi = None
    try:
        if scaling == "1":
            scale = 1.0
        elif scaling.startswith("factor="):
            scale = float(scaling[len("factor="):])
        elif scaling.startswith("xft-dpi="):
            dpi = int(scaling[len("xft-dpi="):])
            scale = dpi / 96
        else:
            raise ValueError
        if scale <= 0:
            raise ValueError
    except ValueError:
        raise Usage("play-through: unknown scale " + scaling)
    for what, given, known in (("input", played_with, ("mouse", "keys")), ("answers", answers, ("right", "mixed")),
                               ("layout", layout, ("us", "fr"))):
        if given not in known:
            raise Usage("play-through: unknown %s %s" % (what, given))
    return quizarria, close_window, played_with, scaling, scale, dpi, answers, layout


def game_name(played_with, scaling, layout):
    """Which game this is, in every line it says."""
    return "%s, scale %s" % (played_with, scaling) + ("" if layout == "us" else ", %s layout" % layout)


def references_of(scale):
    """The reference pictures for this scale and Qt release (QUIZ_REFERENCES, from the build),
    where there are any: the screens as the window system shows them must be the ones drawn
    offscreen. None at other scales."""
    if scale not in (1, 2):
        return None
    if not os.environ.get("QUIZ_REFERENCES"):
        raise Usage("play-through: QUIZ_REFERENCES: the reference pictures of this Qt release, which ctest sets")
    return os.environ["QUIZ_REFERENCES"] + ("-2x" if scale == 2 else "")


def answers_of(screen):
    """What answers the screen right and wrong, each (control, box, key, reply) or None: on a
    choice an option, on the typed question the reply button and then the reply, on the
    statistics screen the totals button (as the right answer)."""
    def pressed(control, reply=None):
        return control["control"], control["box"], control["key"], reply

    if screen["kind"] == "choice":
        return pressed(answer_key.right_option(screen)), pressed(answer_key.wrong_option(screen))
    if screen["kind"] == "typed":
        return (pressed(screen["replyButton"], screen["rightReply"]),
                pressed(screen["replyButton"], answer_key.said_wrong(screen)))
    if screen["kind"] == "statistics":
        return pressed(screen["totalsButton"]), None
    return None, None


class Game:
    def __init__(self, desktop, quizarria, close_window, played_with, scaling, scale, answers, layout, references):
        self.desktop = desktop
        self.quizarria = quizarria
        self.close_window = close_window
        self.played_with = played_with
        self.scaling = scaling
        self.scale = scale
        self.answers = answers
        self.layout = layout
        self.references = references
        self.name = game_name(played_with, scaling, layout)
        self.faults = []
        self.counts = {"right": 0, "wrong": 0}  # the answers given in the game
        self.shown = None  # the window showing the screen now
        self.told = None  # what the screen told at the last look
        self.caption = answer_key.caption()
        self.said = {"right": answer_key.verdict(True), "wrong": answer_key.verdict(False)}
        try:
            self.screens = answer_key.screens()
            self.plays = [answers_of(screen) for screen in self.screens]
        except answer_key.Missing as missing:
            raise Failure("could not read the answer key: %s" % missing)

    def say(self, what):
        print("play-through (%s): %s" % (self.name, what), flush=True)

    def fault(self, what):
        """A failure that leaves the game playable: told now, and the test fails at its end."""
        print("play-through (%s): FAIL: %s" % (self.name, what), file=sys.stderr, flush=True)
        self.faults.append(what)

    def scaled(self, n):
        """Times the scale, rounded: a length in the layouts' pixels on the screen."""
        return int(n * self.scale + 0.5)

    # --- the program and its windows ----------------------------------------------------

    def start_quiz(self):
        # The toolkit's own settings must not move the boxes the clicks aim at, but the scale
        # asked for (the desktop gives the quiz none of its caller's).
        factor = self.scaling.startswith("factor=")
        self.desktop.start_quiz(self.quizarria, {"QT_SCALE_FACTOR": self.scaling[len("factor="):]} if factor else None)
        self.shown = None

    def mapped(self):
        return " ".join(self.desktop.windows())

    def expect_screen(self, name, size):
        """Waits for the next screen to be the only window, and checks it is the one expected:
        its caption, its client size times the scale, and its place in the middle of the screen."""
        desktop = self.desktop

        try:
            self.shown = poll(name + " to show alone", lambda: desktop.alone(self.shown))
        except Failure:
            raise Failure("%s did not come to show alone; windows mapped: %s" % (name, self.mapped()))
        for title in ("WM_NAME", "_NET_WM_NAME"):
            got = desktop.property(self.shown, title)
            if got != '"%s"' % self.caption:
                raise Failure('%s: %s is %s, not "%s"' % (name, title, got, self.caption))
        geometry = desktop.geometry(self.shown)
        if not geometry:
            raise Failure("%s: could not read where its window is" % name)
        x, y, width, height = geometry
        if not all(abs(got - n * self.scale) < 1 for got, n in zip((width, height), size)):
            raise Failure("%s: client area %dx%d, not %dx%d times %g" % (name, width, height, *size, self.scale))
        screen_width, screen_height = desktop.screen
        if abs(x - (screen_width - width) // 2) > 1 or abs(y - (screen_height - height) // 2) > 1:
            raise Failure("%s is not centred: at %d,%d, %dx%d" % (name, x, y, width, height))

    def click_box(self, box):
        """Clicks the middle of a box (left, top, width, height in the layouts' pixels) on the
        window showing, at a player's pace."""
        time.sleep(PACE)
        self.desktop.click(self.shown, [self.scaled(n) for n in box])

    def press(self, *keys):
        self.desktop.press(self.shown, *keys)

    def size_of(self, picture):
        return (self.desktop.run("identify", "-format", "%w %h", picture) or "").split()

    def looks_as(self, reference):
        """Whether the window showing looks as the reference picture, with the slack test_golden
        allows: no more than 1 pixel in 10 000 more than 8 counts off."""
        now = os.path.join(self.desktop.work, "now.ppm")
        if not self.desktop.picture(self.shown, now):
            raise Failure("could not take a picture of the window showing")
        size = self.size_of(reference)
        if not size or size != self.size_of(now):
            return False
        done = subprocess.run(["compare", "-metric", "AE", "-fuzz", "3.2%", reference, now, "null:"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        try:
            differing = float(done.stderr.split()[0])
        except (IndexError, ValueError):
            return False
        return differing <= int(size[0]) * int(size[1]) // 10000

    def reply_dialog(self, title, over):
        """The reply dialog, once it shows over the screen with its title."""
        def opened():
            others = [window for window in self.desktop.windows() if window != self.shown]
            if len(others) == 1 and self.desktop.property(others[0], "_NET_WM_NAME") == '"%s"' % title:
                return others[0]
            return None

        try:
            return poll("the reply dialog", opened)
        except Failure:
            others = [window for window in self.desktop.windows() if window != self.shown]
            if len(others) == 1:
                raise Failure('the reply dialog\'s title is %s, not "%s"'
                              % (self.desktop.property(others[0], "_NET_WM_NAME"), title))
            raise Failure("the reply dialog did not open over %s" % over)

    def type_reply(self, title, reply):
        """Answers in the reply dialog, whose title is given, and confirms it with the keyboard."""
        dialog = self.reply_dialog(title, "the typed question")
        self.desktop.type(dialog, reply)
        if self.desktop.run("xdotool", "key", "Return") is None:
            raise Failure("could not type into the reply dialog")
        try:
            poll("the reply dialog to close", lambda: self.desktop.windows() == [self.shown])
        except Failure:
            raise Failure("the reply dialog did not close after Return; windows mapped: " + self.mapped())

    def expect_end(self, after):
        try:
            poll("the program to end", self.desktop.quiz_ended)
        except Failure:
            raise Failure("the program did not end after " + after)
        status = self.desktop.quiz.returncode
        if status != 0:
            raise Failure("the program ended with status %d after %s, not 0" % (status, after))

    # --- what the window tells ------------------------------------------------------------

    def look(self):
        """What the screen showing tells over the accessibility bus now; None for nothing."""
        try:
            self.told = accessible.screen_told(self.desktop.quiz.pid, self.desktop.env)
        except subprocess.TimeoutExpired:
            self.told = None
        return self.told

    def looked_until(self, check):
        """Whether what the screen tells passes the check, looked at until it does, LOOKS times."""
        for attempt in range(LOOKS):
            if self.look() is not None and check(self.told):
                return True
            if attempt + 1 < LOOKS:
                time.sleep(LOOK_PAUSE)
        return False

    def tells_news(self, news):
        """Whether the screen showing tells this news, each of it and nothing else."""
        return self.looked_until(lambda told: accessible.news(told) == sorted(news))

    # --- a whole game -----------------------------------------------------------------------

    def key_of(self, key, question):
        """The key that chooses an option whose key is given, by the question's turn: every third
        question's digit comes from the keypad; on the French layout the one before is the
        top-row key as it is; the others press the digit itself, Shift with that key there."""
        if len(key) == 1 and key.isdigit() and question % 3 == 0:
            return "KP_" + key
        if self.layout == "fr" and question % 3 == 1:
            return AZERTY_TOP_ROW.get(key, key)
        return key

    def answer(self, verdict, play, where, question, dialog_title=None):
        """Answers as the turn has it, right or wrong, and checks the verdict the screen tells."""
        control, box, key, reply = play
        if self.played_with == "mouse":
            self.click_box(box)
            what = "the %s answer, %s (clicked in %s)" % (verdict, control, answer_key.box_text(box))
        else:
            key = self.key_of(key, question)
            self.press(key)
            what = "the %s answer, %s (key %s)" % (verdict, control, key)
        if reply is not None:
            self.type_reply(dialog_title, reply)
            what += ", with the reply '%s'" % reply
        self.counts[verdict] += 1
        promised = self.said[verdict]
        if self.tells_news([promised]):
            self.say("%s: %s: %s" % (where[0], what, promised))
        else:
            self.fault('%s (answer key entry %d): %s should show "%s"; the window tells %s'
                       % (*where, what, promised, accessible.told_text(self.told)))

    def whole_game(self):
        self.start_quiz()
        question = 0
        turn = 0
        # The title screen is compared with its reference picture as well.
        try:
            title = answer_key.title()
        except answer_key.Missing as missing:
            raise Failure("could not find the title screen in the answer key: %s" % missing)
        # In a mixed game the keys answer the first question wrong, the pointer the second.
        wrong_from = 0 if self.played_with == "mouse" else 1
        for entry, (screen, (right, wrong)) in enumerate(zip(self.screens, self.plays), 1):
            name = screen["name"]
            where = (name, entry)
            self.expect_screen(name, screen["client"])
            if name == title["name"] and self.references:
                reference = os.path.join(self.references, answer_key.reference_name(title))
                try:
                    poll(name + " to look as " + reference, lambda: self.looks_as(reference))
                except Failure:
                    raise Failure("%s does not look as %s" % (name, reference))
            words = screen.get("question", {}).get("text")
            if words is not None:
                if not self.looked_until(lambda told: True):
                    self.fault("%s (answer key entry %d): it shows nothing over the accessibility bus" % where)
                if ("label", words) not in (self.told or []):
                    self.fault('%s (answer key entry %d): the question "%s" is not shown; the window tells %s'
                               % (*where, words, accessible.told_text(self.told)))
                if accessible.news(self.told):
                    self.fault("%s (answer key entry %d): a verdict shows before any answer: %s"
                               % (*where, " ".join(accessible.news(self.told))))
            if screen["kind"] == "choice":
                question += 1
                if self.answers == "mixed" and (question + wrong_from) % 2 == 0:
                    self.answer("wrong", wrong, where, question)
                else:
                    self.answer("right", right, where, question)
            elif screen["kind"] == "typed":
                question += 1
                dialog_title = screen["dialog"]["title"]
                # A reply can be given again: first a wrong one, then the right one.
                self.answer("wrong", wrong, where, question, dialog_title)
                self.answer("right", right, where, question, dialog_title)
            elif screen["kind"] == "statistics":
                if self.played_with == "mouse":
                    self.click_box(right[1])
                else:
                    self.press(right[2])
                # Each total of the key read with its word, the number it should show after this game.
                try:
                    shown = answer_key.totals_shown(self.counts["right"], self.counts["wrong"])
                except answer_key.Missing as missing:
                    raise Failure("%s (answer key entry %d): %s" % (*where, missing))
                totals = sorted("%s %d" % (total["word"], number) for total, number in shown)
                if self.tells_news(totals):
                    self.say("%s: %s" % (name, ",".join(totals)))
                else:
                    self.fault('%s (answer key entry %d): after %d right answers and %d wrong ones the totals '
                               'should be "%s"; the window tells %s'
                               % (*where, self.counts["right"], self.counts["wrong"], ",".join(totals),
                                  accessible.told_text(self.told)))
            if self.desktop.windows() != [self.shown]:
                raise Failure("%s: answering changed the windows: %s" % (name, self.mapped()))
            if self.played_with == "mouse":
                self.click_box(screen["forward"]["box"])
            else:
                turn += 1
                self.press("Next" if turn % 2 == 1 else "alt+Right")
            self.say(name + " played")
        self.expect_end("the stop sign" if self.played_with == "mouse" else "the stop sign's key")
        self.say("the game ended with status 0")
        if self.faults:
            raise Failure("%d step(s) went wrong, told above" % len(self.faults))

    # --- closing a window from its frame ----------------------------------------------------

    def close_shown(self, name):
        if subprocess.run([self.close_window, self.shown], env=self.desktop.env).returncode != 0:
            raise Failure("could not ask %s to close" % name)

    def closed_games(self):
        first, second = self.screens[:2]
        self.start_quiz()
        self.expect_screen(first["name"], first["client"])
        self.click_box(first["forward"]["box"])
        self.expect_screen(second["name"], second["client"])
        self.close_shown(second["name"])
        self.expect_end("closing " + second["name"])
        self.say("closing %s ended the game with status 0" % second["name"])

        # The typed question's close box, with its reply dialog open, ends the game as well.
        try:
            typed = answer_key.first("typed question")
        except answer_key.Missing as missing:
            raise Failure("could not find the typed question in the answer key: %s" % missing)
        self.start_quiz()
        for screen in self.screens:
            self.expect_screen(screen["name"], screen["client"])
            if screen["name"] == typed["name"]:
                break
            self.click_box(screen["forward"]["box"])
        else:
            raise Failure("the game never came to " + typed["name"])
        dialog_title = typed["dialog"]["title"]
        self.click_box(typed["replyButton"]["box"])
        self.reply_dialog(dialog_title, typed["name"])
        self.close_shown(typed["name"])
        self.expect_end("closing %s with its reply dialog open" % typed["name"])
        self.say("closing %s with its reply dialog open ended the game with status 0" % typed["name"])


def main(argv):
    try:
        quizarria, close_window, played_with, scaling, scale, dpi, answers, layout = arguments(argv)
        references = references_of(scale)
    except Usage as usage:
        print(usage, file=sys.stderr)
        return 2
    # A session bus and an accessibility bus of its own, ended with the test.
    if not os.environ.get(accessible.MARK_VARIABLE):
        os.execv(sys.executable, [sys.executable, os.path.join(HERE, "accessible.py"), "session", "--",
                                  sys.executable, os.path.abspath(__file__)] + argv[1:])
    # The screen holds the windows at any scale as a 1024x768 one does at 1; no window manager,
    # so that each screen's place is the quiz's own.
    desktop = Desktop(None, dpi=dpi, screen=(int(1024 * scale + 0.5), int(768 * scale + 0.5)),
                      window_manager=False, layout=None if layout == "us" else layout, accessible=True,
                      name="play-through")
    try:
        desktop.up()
        game = Game(desktop, os.path.abspath(quizarria), os.path.abspath(close_window), played_with, scaling, scale,
                    answers, layout, references)
        game.whole_game()
        if played_with == "mouse" and scaling == "1":
            game.closed_games()
        return 0
    except (Failure, xrecord.Failure) as failure:
        print("play-through (%s): FAIL: %s" % (game_name(played_with, scaling, layout), failure), file=sys.stderr)
        errors = desktop.quiz_errors()
        if errors:
            print("play-through: the program's error output:\n" + errors, file=sys.stderr)
        return 1
    finally:
        desktop.down()


if __name__ == "__main__":
    sys.exit(main(sys.argv))
