#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Quizarria developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""A blind player's whole game: the real Orca reads the shipped quiz, played with keys alone.

Everything runs privately: an X server, a window manager, a session bus, the accessibility bus
and Orca, with its braille on. Orca writes what it would say and put on the braille line to its
debug file, here a pseudo-terminal that this script reads line by line (a file on disk lags and
loses its last lines). Speech itself goes nowhere: no speech server is started or reached, and
no braille display is attached (Orca logs the braille line all the same). After each key the
script waits for what Orca must say and braille, placing each line by Orca's own time on it, and
afterwards checks what was said between one key and the next. Besides the game's own keys it
uses Orca's: where am I (KP_Enter), the window's title (Insert+KP_Enter) and flat review
(KP_Subtract, KP_Up, Insert+KP_Home, KP_Page_Up), as in Orca's desktop layout.

usage: screen-reader.py QUIZARRIA
       screen-reader.py --verdicts RIGHT WRONG PROGRAM

With --verdicts, PROGRAM is the quiz with those verdict words (given it as its arguments), played
until Orca has said and brailled both.
"""

import ctypes
import datetime
import json
import os
import pty
import re
import subprocess
import sys
import tempfile
import threading
import time
import tty
import uuid

from marked import end_marked, end_started
from xdesktop import Desktop, Failure  # beside this script
from Xlib import X

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import answer_key  # noqa: E402 (beside the tests, not here)

WAIT = 60  # seconds for Orca to say what a key should make it say, on a loaded machine
# Seconds without a line from Orca after which it has done with what came before, as a player
# waits for it to finish speaking: longer than its double-press time (0.5 s), which it measures
# as it handles each key, so two keys it handles this far apart are never one double press.
QUIET = 0.8

QUIZ_CAPTION = answer_key.caption()
# Marks the environment of everything this test starts, so that all of it can be ended.
MARK_VARIABLE = "QUIZARRIA_SCREEN_READER_TEST"


class Speech:
    """What Orca said and brailled: (seconds of the day, text), from its debug lines."""

    # The voice, if any, follows the quoted text; flat review adds its voice in a list. Orca 51
    # writes the voice over several lines: its first line ends open.
    LINE = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*)'(?: voice=\w+)? ?(?:\[?\{.*)?$")
    BRAILLE = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - BRAILLE LINE:  '(.*)'$")
    # Orca's last line before it waits for events: Orca 43's, Orca 48's.
    STARTED = re.compile(r"ORCA: Starting (registry|Atspi main event loop)")

    def __init__(self, master_fd, copy=None):
        self.lines = []
        self.braille_lines = []
        self._copy = copy
        self.ready = False
        self.last_line = time.time()
        self._lock = threading.Lock()
        self._master = master_fd
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        pending = b""
        while True:
            try:
                data = os.read(self._master, 65536)
            except OSError:
                return
            if not data:
                return
            pending += data
            *complete, pending = pending.split(b"\n")
            for raw in complete:
                line = raw.decode("utf-8", "replace").rstrip("\r")
                if self._copy:
                    self._copy.write(line + "\n")
                with self._lock:
                    self.last_line = time.time()
                    if self.STARTED.search(line):
                        self.ready = True
                    for pattern, heard in ((self.LINE, self.lines), (self.BRAILLE, self.braille_lines)):
                        match = pattern.match(line)
                        if match:
                            h, m, s, text = match.groups()
                            heard.append((int(h) * 3600 + int(m) * 60 + float(s), text))

    def said(self):
        with self._lock:
            return list(self.lines)

    def brailled(self):
        with self._lock:
            return list(self.braille_lines)

    def quiet_for(self):
        """Seconds since Orca's last line."""
        with self._lock:
            return time.time() - self.last_line


def now():
    t = datetime.datetime.now()
    return t.hour * 3600 + t.minute * 60 + t.second + t.microsecond / 1e6


def plain(utterance):
    """An utterance without the full stop Orca adds at its end, or the spaces flat review adds."""
    utterance = utterance.strip()
    return utterance[:-1] if utterance.endswith(".") and not utterance.endswith("..") else utterance


def after(lines, start, end=None):
    """The utterances said from start until end (seconds of the day), across midnight too."""
    def since(t, mark):
        return (t - mark) % 86400 if mark is not None else 0

    span = since(end, start) if end is not None else None
    return [text for t, text in lines if since(t, start) < 43200 and (span is None or since(t, start) < span)]


def matches(expected, utterance):
    """An utterance as expected: the same words, or for a pattern, containing it."""
    if isinstance(expected, re.Pattern):
        return expected.search(plain(utterance)) is not None
    return plain(utterance) == expected


def in_order(expected, heard):
    """Whether every expected utterance was heard, in this order (others may come between)."""
    position = 0
    for utterance in heard:
        if position < len(expected) and matches(expected[position], utterance):
            position += 1
    return position == len(expected)


# Workaround: xdotool 3.20160805: it holds Alt with keypad minus under Debian testing's keymap,
# which gives that key seven levels, and Orca takes Alt+KP_Subtract for no command. These keys
# go through XTEST as the keymap's first level has them, as a keyboard types them.
PLAIN_KEYS = {"KP_Subtract"}


def plain_key(display, key):
    """Presses and releases a key with no modifier, through XTEST."""
    x11 = ctypes.CDLL("libX11.so.6")
    xtst = ctypes.CDLL("libXtst.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XStringToKeysym.restype = ctypes.c_ulong
    x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
    x11.XKeysymToKeycode.restype = ctypes.c_ubyte
    x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    x11.XFlush.argtypes = x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    connection = x11.XOpenDisplay(display.encode())
    if not connection:
        raise Failure("cannot reach the X server " + display)
    try:
        code = x11.XKeysymToKeycode(connection, x11.XStringToKeysym(key.encode()))
        if not code:
            raise Failure("the keymap has no key " + key)
        for down in (1, 0):
            xtst.XTestFakeKeyEvent(connection, code, down, 0)
        x11.XFlush(connection)
    finally:
        x11.XCloseDisplay(connection)


class Session:
    def __init__(self, program):
        self.program = program
        self.work = tempfile.mkdtemp(prefix="screen-reader-")
        self.mark = "quizarria-screen-reader-" + uuid.uuid4().hex
        self.processes = []
        self.quiz = None
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("DBUS_", "AT_SPI", "QT_", "XDG_", "WAYLAND", "SPEECHD", "GTK_"))
               and k not in ("DISPLAY", "XAUTHORITY", "HOME", "LANG", "LANGUAGE", "LC_ALL")}
        env.update({
            # Finds every process this test started, whoever started it, to end them all.
            MARK_VARIABLE: self.mark,
            "HOME": self.work,
            "XDG_RUNTIME_DIR": os.path.join(self.work, "runtime"),
            "XDG_CONFIG_HOME": os.path.join(self.work, "config"),
            "XDG_CACHE_HOME": os.path.join(self.work, "cache"),
            "XDG_DATA_HOME": os.path.join(self.work, "data"),
            # Orca's words around the quiz's own (role names) in one language, whatever the machine.
            "LANG": "C.UTF-8",
            "LANGUAGE": "en",
            # Orca's speech goes nowhere: no server is reached, and none may be spawned.
            "SPEECHD_ADDRESS": "unix_socket:" + os.path.join(self.work, "no-speech-server"),
            "SPEECHD_CMD": "/bin/false",
        })
        os.mkdir(env["XDG_RUNTIME_DIR"], 0o700)
        self.env = env
        self.speech = None
        self.terminal = None
        self.desktop = None
        self.record = None
        self.last_key = None  # the last key press the X server saw, as it stamped it

    def start(self, args, **kwargs):
        log = open(os.path.join(self.work, os.path.basename(args[0]) + ".log"), "w")
        kwargs.setdefault("stdout", log)
        kwargs.setdefault("stderr", log)
        kwargs.setdefault("env", self.env)
        process = subprocess.Popen(args, **kwargs)
        self.processes.append(process)
        return process

    def log_of(self, name):
        try:
            with open(os.path.join(self.work, name + ".log"), errors="replace") as f:
                return f.read()[-3000:]
        except OSError:
            return ""

    def up(self):
        # The X server and a window manager: without one the focus is not handed back when the
        # reply dialog closes.
        self.desktop = Desktop(None, screen=(1024, 768), env=self.env, wait=WAIT, name="screen-reader")
        self.desktop.up()
        self.record = self.desktop.record
        # The game ends on a move-on key held down until the quiz has gone: repeats of it would
        # pile up as key events the toolkit holds for the screen reader while the quiz exits.
        subprocess.run(["xset", "r", "off"], env=self.env, check=True)

        bus = self.start(["dbus-daemon", "--session", "--nofork", "--print-address=1"], stdout=subprocess.PIPE)
        address = bus.stdout.readline().decode().strip()
        if not address:
            raise Failure("the session bus did not start: " + self.log_of("dbus-daemon"))
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

        self.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        # Orca gives up at once if the accessibility bus is not there yet.
        self.poll(lambda: subprocess.run(["dbus-send", "--session", "--dest=org.a11y.Bus", "--print-reply",
                                          "/org/a11y/bus", "org.a11y.Bus.GetAddress"], env=self.env,
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0,
                  "the accessibility bus did not start: " + self.log_of("at-spi-bus-launcher"))

        prefs = os.path.join(self.work, "orca")
        os.mkdir(prefs)
        with open(os.path.join(prefs, "user-settings.conf"), "w") as f:
            json.dump({"general": {"enableBraille": True, "enableSound": False},
                       "profiles": {"default": {"profile": ["Default", "default"]}},
                       "pronunciations": {}, "keybindings": {}}, f)
        master, slave = pty.openpty()
        tty.setraw(slave)
        # SCREEN_READER_ORCA_LOG=FILE keeps all of Orca's debug output, to see why it said what it did.
        copy = os.environ.get("SCREEN_READER_ORCA_LOG")
        self.speech = Speech(master, open(copy, "w", buffering=1) if copy else None)
        # The terminal stays open here too: with no end open on Orca's side, reading fails.
        self.terminal = slave
        # Orca refuses to start beside another Orca of the same user, and --replace would stop
        # that one: on a shared machine it may be anyone's. Its search for others, pgrep, finds
        # none here.
        shims = os.path.join(self.work, "bin")
        os.mkdir(shims)
        with open(os.path.join(shims, "pgrep"), "w") as f:
            f.write("#!/bin/sh\nexit 1\n")
        os.chmod(os.path.join(shims, "pgrep"), 0o755)
        orca_env = dict(self.env, PATH=shims + os.pathsep + self.env.get("PATH", "/usr/bin:/bin"))
        orca = self.start(["orca", "-u", prefs, "--debug-file=" + os.ttyname(slave)], env=orca_env)
        deadline = time.time() + WAIT
        while not self.speech.ready:
            if time.time() > deadline or orca.poll() is not None:
                raise Failure("Orca did not start within %d s (status %s): %s"
                              % (WAIT, orca.poll(), self.log_of("orca")))
            time.sleep(0.1)

    def poll(self, ready, failure):
        deadline = time.time() + WAIT
        while not ready():
            if time.time() > deadline:
                raise Failure(failure)
            time.sleep(0.1)

    def start_quiz(self):
        quiz_env = {k: v for k, v in self.env.items() if k not in ("LANG", "LANGUAGE")}
        # Workaround: LeakSanitizer: its check at the end crashes at times ("Tracer caught signal
        # 11") while the toolkit's screen reader bridge winds down, most on a loaded machine. The
        # sanitizer build checks the quiz for leaks in every other test; here it checks memory use.
        if "ASAN_OPTIONS" in quiz_env:
            quiz_env["ASAN_OPTIONS"] = ":".join(
                [each for each in quiz_env["ASAN_OPTIONS"].split(":") if not each.startswith("detect_leaks=")]
                + ["detect_leaks=0"])
        self.quiz = subprocess.Popen(self.program, env=quiz_env, stdout=open(os.path.join(self.work, "quiz.log"), "w"),
                                     stderr=subprocess.STDOUT)
        self.processes.append(self.quiz)

    def listen(self):
        """Waits, as a player listening does, until Orca has done with everything before: it
        handles events and keys in turn, late on a loaded machine, and reads a control as it
        is when it comes to it, so a key it has not yet come to could change what it reads."""
        deadline = time.time() + WAIT
        while self.speech.quiet_for() < QUIET:
            if time.time() > deadline:
                raise Failure("Orca was never quiet for %.1f s in %d s" % (QUIET, WAIT))
            time.sleep(0.05)

    def key(self, *keys):
        # Orca takes a key pressed again within its double-click time (0.5 s) for a double press,
        # which does something else (where am I becomes the detailed one): by the X server's
        # clock, which stamps the keys Orca reads, each key comes 0.7 s after the one before it
        # at the least, however late the server took that one on a loaded machine.
        for key in keys:
            self.listen()
            if self.last_key is not None:
                self.record.wait_past(self.last_key.time, 700)
            mark = self.record.mark()
            if key in PLAIN_KEYS:
                plain_key(self.env["DISPLAY"], key)
            else:
                subprocess.run(["xdotool", "key", key], env=self.env, check=True)
            self.last_key = self.record.inputs(mark, (X.KeyPress,), key.count("+") + 1)[-1]

    def type(self, text):
        self.listen()
        subprocess.run(["xdotool", "type", "--delay", "40", text], env=self.env, check=True)

    def wait_for(self, expected, brailled, since, what, wait=WAIT):
        deadline = time.time() + wait
        while not (in_order(expected, after(self.speech.said(), since))
                   and in_order(brailled, after(self.speech.brailled(), since))):
            if time.time() > deadline:
                raise Failure("%s: Orca did not say, in this order, %s; it said %s. Nor braille %s; "
                              "it brailled %s"
                              % (what, expected, after(self.speech.said(), since), brailled,
                                 after(self.speech.brailled(), since)))
            if self.quiz and self.quiz.poll() is not None:
                raise Failure("%s: the quiz ended with status %s: %s" % (what, self.quiz.returncode, self.log_of("quiz")))
            time.sleep(0.1)

    def down(self):
        end_started(self.processes)
        # The X server last, after everything that talks to it.
        if self.desktop:
            self.desktop.down()
        # What the buses started on their own (the accessibility registry, its bus, dconf) carries
        # the mark in its environment.
        left = end_marked(MARK_VARIABLE, self.mark)
        if self.terminal is not None:
            os.close(self.terminal)
        subprocess.run(["rm", "-rf", self.work])
        return left


def orca_release():
    """Orca's major version, as "orca --version" tells it: 43.1, or "Orca version 48.1, ..."."""
    told = subprocess.run(["orca", "--version"], capture_output=True, text=True).stdout
    match = re.search(r"(\d+)\.\d+", told)
    return int(match.group(1)) if match else 0


# Orca 48 says a window's name, role and description in one utterance, where Orca 43 made the
# description one of its own, and calls a push button a button.
ORCA = orca_release()
BUTTON = "button" if ORCA >= 48 else "push button"


def pushed(name, key=None):
    """How Orca reads a focused button, and its key."""
    return [name + " " + BUTTON] + (["tecla " + key] if key else [])


def appearing(description):
    """How Orca reads a window of the quiz as it appears: its name and role, then its description."""
    return [FRAME + " " + description] if ORCA >= 48 else [FRAME, description]


def announced(description):
    """How Orca reads the first screen as the quiz starts: its name and role (Orca 51 its name
    alone), then its description (which the quiz announces to Orca 48 and later, as they read
    none for a window they met first)."""
    return [QUIZ_CAPTION if ORCA >= 51 else FRAME, description]


def on_braille_line(text):
    """A braille line showing text: Orca 51 puts the application and the window before a
    window's contents ("quizarria application ~Quizarria~ frame ...")."""
    return re.compile(r"^(?:\S+ application )?" + re.escape(text) + "$") if ORCA >= 51 else text


def brailled_appearing(description):
    """What Orca brailles as a window appears: Orca 48 and later its description too (the
    question, the credit line), Orca 43 only its name and role (docs/accessibility.md)."""
    return [on_braille_line(FRAME + " " + description)] if ORCA >= 48 else []


def news(text):
    """How Orca reads a notification that comes into view: its role, then what it says."""
    return ["notification", text]


def where(description):
    """How Orca reads the window when asked where the player is: its title, role and description."""
    return [FRAME + " " + description]


def where_greyed(option, question, word):
    """How Orca reads, when asked where the player is, the option it last knew focused, greyed by
    the answer: its name and role, then what it tells (the question and the verdict); Orca 48
    reads that apart, after saying the option is greyed; Orca 43 reads the question as the tool
    bar's name, first."""
    if IN_BAR:
        return ["%s %s %s %s" % (bar(question), option, BUTTON, word)]
    return [re.compile(r"^%s %s\b" % (re.escape(option), BUTTON)), sentences(question, word)]


# Qt 6.4's bridge, which Orca 43 meets on Debian 12, tells no help text: there the options of a
# question with buttons stand in a tool bar named by the question, which the window then no
# longer tells itself (docs/accessibility.md).
IN_BAR = ORCA < 48


def bar(question):
    """How Orca 43 reads the tool bar the options stand in, as the focus comes into it."""
    return question + " tool bar"


def where_focused(name, told, in_bar=False):
    """How Orca reads, when asked where the player is, the focused button: its name and role,
    then its help (the question, and on the typed question the last verdict), which Orca 48 and
    later read there alone. Orca 43 reads the tool bar around an option first, in one go, and no
    help: around the typed question's reply button, nothing."""
    if ORCA >= 48:
        return [re.compile(r"^%s %s\b" % (re.escape(name), BUTTON)), told]
    if in_bar:
        return [re.compile(r"^%s %s %s\b" % (re.escape(bar(told)), re.escape(name), BUTTON))]
    return [re.compile(r"^%s %s\b" % (re.escape(name), BUTTON))]


def line(words):
    """A line of flat review that holds these words."""
    return re.compile(r"(^|\s)" + re.escape(words) + r"($|\s)")


# How Orca names a window of the quiz as it appears.
FRAME = QUIZ_CAPTION + " frame"
TITLE = ("key", "Insert+KP_Enter")  # Orca's own: the window's title
WHERE = ("key", "KP_Enter")  # Orca's own: where am I
# The quiz's move-on keys, and what Orca echoes of each by default.
ECHOED = {("key", "Next"): "page down", ("key", "alt+Right"): "left alt"}
# Orca's flat review shows the screen as it was when the player started reviewing; leaving it
# and coming back shows the screen as it is now.
REVIEW_AGAIN = ("key", "KP_Subtract", "KP_Subtract")


# Flat review over the statistics screen, reading both totals: from the top line down with Orca
# 43 and 48; Orca 51 makes its review anew from the focus at each line key that follows another
# key's release (its debug output: "Last review event ... is last input event: False"), so from
# the focused button, the line above (KP_Home) and the one below (KP_Page_Up).
TOTALS_REVIEWED = (("key", "Insert+KP_Home", "KP_Page_Up", "KP_Page_Up", "KP_Page_Up") if ORCA < 51
                   else ("key", "KP_Home", "KP_Page_Up", "KP_Page_Up"))


def sentences(*parts):
    """Texts read in one go, as the quiz joins them: a full stop between, unless one ends in one."""
    text = ""
    for part in parts:
        text += ("" if not text else " " if not text[-1].isalnum() else ". ") + part
    return text


def with_key(option):
    """How the quiz names a control that has a key."""
    return "%s, tecla %s" % (option["text"], option["key"])


def pictures(screen):
    """Whether the options are pictures, which take no focus."""
    return answer_key.plays(screen, "picture question")


def focused_button(name, key=None, moved_by=None):
    """How Orca reads a button that has the focus as its screen appears. Orca 48 hears a key
    only once the quiz has acted on it: after a move-on key of which it echoes a part ("page
    down", "left alt") it may say that and take the new screen's focused button unread."""
    if moved_by and ORCA >= 48:
        return [re.compile(r"^(?:%s|%s)$" % (re.escape(pushed(name)[0]), ECHOED[moved_by]))]
    return pushed(name, key)


def focused(screen, moved_by=None):
    """How Orca reads the control that has the focus as a screen appears, after the rest: the
    first option button, or the reply button; a screen of pictures alone gives none the focus."""
    if screen["kind"] == "choice" and not pictures(screen):
        first = screen["options"][0]
        return focused_button(first["text"], first["key"], moved_by)
    if screen["kind"] == "typed":
        return focused_button(screen["replyButton"]["text"], moved_by=moved_by)
    return []


def reply_dialog(screen, key):
    """What Orca says and brailles as the reply dialog opens: its title, then the reply field.
    Orca 48 hears keys from the X server, and on a loaded machine handles the key that opened the
    dialog only once the dialog is the focus; it then moves to the dialog's field silently before
    echoing the key (its default script's presentKeyboardEvent), and takes the field's own focus
    event as no change: it says the key ("space") for the field, which it brailles all the same.
    Orca 51 no longer moves there on a key."""
    title, field = "%s dialog" % screen["dialog"]["title"], "%s text" % screen["dialog"]["prompt"]
    if ORCA != 48:
        return [title, field], []
    return ([title, re.compile(r"^(?:%s|%s)$" % (re.escape(field), re.escape(key)))],
            [line(screen["dialog"]["prompt"])])


def arrival(screen, moved_by=None):
    """What Orca reads after the window's name as a screen appears: the window's description
    (on a picture question the question and the pictures with their keys; on one with buttons,
    the question), then the focused control."""
    if "arrival" in screen:
        described = [sentences(*screen["arrival"])] if screen["arrival"] else []
    elif pictures(screen):
        described = [sentences(screen["question"]["text"], *map(with_key, screen["options"]))]
    else:
        described = [screen["question"]["text"]]
    return described + focused(screen, moved_by)


def game():
    """A whole game by keys, from the answer key: right, wrong and repeated typed answers, both
    move-on keys, and Orca's own keys for asking again. Each step: what is done, what Orca must
    then say and put on the braille line, each in this order, and the news it must read between
    this step and the next, exactly (None: no check), after the screen and its entry in the key. The questions with options are answered
    right and wrong in turns, the first right; the typed one wrong, then right twice. Orca's window
    title is asked on the first question; flat review finds the verdict on the first question with
    buttons, whichever comes first."""
    steps = []
    place = []

    def add(*more):
        steps.extend((place[-1],) + step for step in more)

    title = answer_key.title()
    questions = answer_key.questions()
    reviewed = answer_key.first("question with buttons")
    place.append(answer_key.where(title))
    credit = arrival(title)[0]
    add(("start", announced(credit), brailled_appearing(credit), []),
        (WHERE, where(credit), [], []),
        (TITLE, [QUIZ_CAPTION], [QUIZ_CAPTION], []))
    counts = {True: 0, False: 0}
    moves = []

    def move_on():
        """The move-on keys Page Down and Alt+Right, in turns."""
        moves.append(list(ECHOED)[len(moves) % 2])
        return moves[-1]

    def answered(action, right):
        counts[right] += 1
        word = VERDICTS[right] if VERDICTS else answer_key.verdict(right)
        add((action, news(word), [word], [word]))
        return word

    choices = 0
    for screen in questions:
        key = move_on()
        arrive = arrival(screen, moved_by=key)
        place.append(answer_key.where(screen))
        if IN_BAR and screen["kind"] == "choice" and not pictures(screen):
            # The question read and brailled as the tool bar's name, after the window's.
            add((key, [FRAME, bar(arrive[0])] + arrive[1:],
                 [re.compile(r"^(?:\S+ application )?%s %s " % (re.escape(FRAME), re.escape(bar(arrive[0]))))], []))
        else:
            add((key, appearing(arrive[0]) + arrive[1:], brailled_appearing(arrive[0]), []))
        if screen is questions[0]:
            add((TITLE, [QUIZ_CAPTION], [QUIZ_CAPTION], []))
        if screen["kind"] == "typed":
            button = screen["replyButton"]["text"]
            add((WHERE, where_focused(button, arrive[0]), [], []))
            opened = ("key", screen["replyButton"]["key"])
            for reply, right in ((answer_key.said_wrong(screen), False), (screen["rightReply"], True),
                                 (screen["rightReply"], True)):
                add((opened, *reply_dialog(screen, opened[1]), []))
                word = answered(("reply", reply), right)
            add((WHERE, where_focused(button, sentences(arrive[0], word)), [], []))
            continue
        right = choices % 2 == 0
        choices += 1
        # A wrong answer by the last key: the other keys than 1 are met too.
        option = (answer_key.right_option(screen) if right
                  else [each for each in screen["options"] if not each.get("right")][-1])
        if screen["name"] == reviewed["name"]:
            # Flat review, before the answer and again after it, finds the verdict.
            add((("key", "KP_Up"), [line(screen["options"][0]["text"])], [], []))
        if pictures(screen):
            add((WHERE, where(arrive[0]), [], []))
        else:
            add((WHERE, where_focused(screen["options"][0]["text"], arrive[0], in_bar=IN_BAR), [], []))
        word = answered(("key", option["key"]), right)
        if screen["name"] == reviewed["name"] and ORCA >= 51:
            # Orca 51 makes its review anew at a line key: the verdict is found without leaving it.
            add((("key", "Insert+KP_Page_Up"), [line(word)], [line(word)], []))
        if not pictures(screen):
            add((WHERE, where_greyed(screen["options"][0]["text"], arrive[0], word), [], []))
        if screen["name"] == reviewed["name"]:
            add((REVIEW_AGAIN, ["Leaving flat review", "Entering flat review"], [], []),
                (("key", "Insert+KP_Page_Up"), [line(word)], [line(word)], []))
        if pictures(screen):
            add((WHERE, where(sentences(arrive[0], word)), [], []),
                (TITLE, [QUIZ_CAPTION], [QUIZ_CAPTION], []))

    statistics = answer_key.statistics()
    place.append(answer_key.where(statistics))
    button = statistics["totalsButton"]
    totals = ["%s %d" % (total["word"], number)
              for total, number in answer_key.totals_shown(counts[True], counts[False])]
    key = move_on()
    add(
        (key, [FRAME, *focused_button(button["text"], moved_by=key)], [], []),
        (("key", "KP_Up"), [line(button["text"])], [], []),
        (("key", button["key"]), [each for total in totals for each in news(total)], totals, totals),
        # Orca 48 reads the button's description apart.
        (WHERE, ["%s %s" % (pushed(button["text"])[0], sentences(*totals))] if ORCA < 48
         else [*pushed(button["text"]), sentences(*totals)], [], []),
        (TITLE, [QUIZ_CAPTION], [QUIZ_CAPTION], []),
        (REVIEW_AGAIN, ["Leaving flat review", "Entering flat review"], [], []),
        (TOTALS_REVIEWED, list(map(line, totals)), list(map(line, totals)), []),
    )
    return steps


GAME = []  # made by main(), where a role the key lacks is told as a failure
VERDICTS = {}  # the verdict words of --verdicts, by right; else the answer key's


def until_both_verdicts(steps):
    """The game's steps up to the one where the second of the two verdict words is read."""
    heard = set()
    for number, (_, _, _, _, exactly) in enumerate(steps):
        heard.update(exactly or [])
        if heard >= set(VERDICTS.values()):
            return steps[:number + 1]
    raise Failure("the game never reads both verdict words %s" % sorted(VERDICTS.values()))

# Never to be heard: an option greyed by the answer taking the focus.
NEVER = re.compile(r"grayed")


def news_read(utterances):
    """What each notification said, in order: the utterance after its role, if any."""
    return [plain(utterances[i + 1]) if i + 1 < len(utterances) else ""
            for i, utterance in enumerate(utterances) if plain(utterance) == "notification"]


def play(session, whole=True):
    marks = []
    failures = []
    for number, (place, action, expected, brailled, _) in enumerate(GAME):
        what = "%s, step %d (%s)" % (place, number, action if isinstance(action, str) else " ".join(action))
        mark = now()
        if action == "start":
            session.start_quiz()
        elif action[0] == "key":
            session.key(*action[1:])
        else:
            session.type(action[1])
            session.key("Return")
        marks.append(mark)
        # After a first failure the game goes on, to tell every step that fails, with less patience.
        try:
            session.wait_for(expected, brailled, mark, what, WAIT if not failures else 10)
        except Failure as failure:
            failures.append(str(failure))
            print("screen-reader: FAIL: %s" % failure, file=sys.stderr, flush=True)
            continue
        print("screen-reader: %s: heard %s, brailled %s" % (what, expected, brailled), flush=True)

    session.listen()
    marks.append(now())
    if whole:
        # The last screen's move-on key ends the game as it goes down, and comes up once the quiz
        # has ended: no release is left on its way to a window that is gone.
        subprocess.run(["xdotool", "keydown", "Next"], env=session.env, check=True)
        try:
            status = session.quiz.wait(timeout=WAIT)
        except subprocess.TimeoutExpired:
            raise Failure("the quiz did not end on the move-on key of its last screen")
        finally:
            subprocess.run(["xdotool", "keyup", "Next"], env=session.env)
        if status != 0:
            raise Failure("the quiz ended with status %d: %s" % (status, session.log_of("quiz")))

    said = session.speech.said()
    for number, (place, action, _, _, exactly) in enumerate(GAME):
        between = after(said, marks[number], marks[number + 1])
        heard_news = news_read(between)
        if exactly is not None and heard_news != exactly:
            failures.append("%s, step %d (%s): the news read was %s, not %s" % (place, number, action, heard_news,
                                                                                exactly))
        for utterance in between:
            # Asked where they are, a player hears truly that the option is greyed.
            if NEVER.search(utterance) and action != WHERE:
                failures.append("%s, step %d (%s): Orca said %r" % (place, number, action, utterance))
    if failures:
        raise Failure("\n".join(failures))


def main():
    program = sys.argv[1:]
    if program[:1] == ["--verdicts"]:
        VERDICTS.update({True: program[1], False: program[2]})
        program = program[3:] + program[1:3]
    try:
        GAME.extend(game())
        if VERDICTS:
            GAME[:] = until_both_verdicts(GAME)
    except (answer_key.Missing, Failure) as missing:
        print("screen-reader: FAIL: %s" % missing, file=sys.stderr)
        return 1
    session = Session(program)
    try:
        session.up()
        play(session, whole=not VERDICTS)
    except Failure as failure:
        print("screen-reader: FAIL: %s" % failure, file=sys.stderr)
        if session.speech:
            start = session.speech.said()[0][0] if session.speech.said() else 0
            print("screen-reader: everything Orca said (and brailled, marked |):", file=sys.stderr)
            heard = [(t, text) for t, text in session.speech.said()]
            heard += [(t, "| " + text) for t, text in session.speech.brailled()]
            for t, text in sorted(heard, key=lambda each: (each[0] - start) % 86400):
                print("  %8.3f %s" % ((t - start) % 86400, text), file=sys.stderr)
        return 1
    finally:
        left = session.down()
    if left:
        print("screen-reader: FAIL: processes left running: %s" % left, file=sys.stderr)
        return 1
    if VERDICTS:
        print("screen-reader: both verdicts were heard and brailled as written: %s" % " and ".join(
            VERDICTS.values()))
    else:
        print("screen-reader: a whole game was heard and brailled: title, %d questions, every verdict and "
              "both totals, asked again and reviewed" % len(answer_key.questions()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
