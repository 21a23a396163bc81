#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Quizarria developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""What the quiz tells assistive technologies, read over AT-SPI: the one view of a window that is
the same at every scale and on every desktop, X11 or Wayland. A screen's labels carry their text
as their names; a verdict or a total is news, read from the label inside its notification.

    accessible.py session -- COMMAND [ARGUMENT ...]
        runs COMMAND with a session bus and an accessibility bus of its own, the toolkit's bridge
        forced on, and ends everything started on the way when it ends.
    accessible.py screen PID
        what the one screen showing of process PID tells, a line each, kind TAB text:
        'label', 'button', 'picture' or 'news'; fails with status 3 while no single screen shows.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import uuid

from marked import end_marked, end_started

WAIT = 30  # seconds for the buses to answer, on a loaded machine
MARK_VARIABLE = "QUIZARRIA_ACCESSIBLE_TEST"
# The toolkit talks to the accessibility bus only when something asks for it; a test has no
# screen reader to ask.
BRIDGE_ON = {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}


def start_buses(env, start):
    """Adds a session bus, unless env (a dict) has one, and an accessibility bus to env, starting
    each with start(argv, **popen_arguments), which gives back the process. Raises RuntimeError if
    one does not come up."""
    if not env.get("DBUS_SESSION_BUS_ADDRESS"):
        bus = start(["dbus-daemon", "--session", "--nofork", "--print-address=1"], stdout=subprocess.PIPE)
        address = bus.stdout.readline().decode().strip()
        if not address:
            raise RuntimeError("the session bus did not start")
        env["DBUS_SESSION_BUS_ADDRESS"] = address
    env.update(BRIDGE_ON)
    start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
    deadline = time.monotonic() + WAIT
    # A client that asks before the launcher answers gets no accessibility bus.
    while subprocess.run(["dbus-send", "--session", "--dest=org.a11y.Bus", "--print-reply", "/org/a11y/bus",
                          "org.a11y.Bus.GetAddress"], env=env, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL).returncode != 0:
        if time.monotonic() > deadline:
            raise RuntimeError("the accessibility bus did not start")
        time.sleep(0.1)
    # The registry starts when first asked for; a program whose bridge finds none at its start,
    # on a loaded machine, is never listed.
    subprocess.run([sys.executable, os.path.abspath(__file__), "screen", "0"], env=env, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=WAIT)


def session(command):
    mark = "quizarria-accessible-" + uuid.uuid4().hex
    env = {k: v for k, v in os.environ.items() if not k.startswith(("DBUS_", "AT_SPI"))}
    env[MARK_VARIABLE] = mark
    # The accessibility bus's socket lies in the runtime folder, under a name that is the same
    # for every session without a display yet: sessions run side by side each need their own,
    # or a later one takes the socket over and the program talks to another test's bus.
    env["XDG_RUNTIME_DIR"] = tempfile.mkdtemp(prefix="quizarria-accessible-")
    processes = []

    def start(argv, **kwargs):
        kwargs.setdefault("stderr", subprocess.DEVNULL)
        processes.append(subprocess.Popen(argv, env=env, **kwargs))
        return processes[-1]

    try:
        start_buses(env, start)
        return subprocess.run(command, env=env).returncode
    except RuntimeError as failure:
        print("accessible: %s" % failure, file=sys.stderr)
        return 1
    finally:
        end_started(processes)
        end_marked(MARK_VARIABLE, mark)
        shutil.rmtree(env["XDG_RUNTIME_DIR"], ignore_errors=True)


KINDS = {"label": "label", "push button": "button", "image": "picture", "notification": "news"}


def screen_showing(pid):
    """(kind, text) for what the one screen showing of process pid tells, in the tree's order, or
    None while there is no such single screen. Asked afresh each time: nothing is cached."""
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi

    desktop = Atspi.get_desktop(0)
    application = next((desktop.get_child_at_index(i) for i in range(desktop.get_child_count())
                        if desktop.get_child_at_index(i) and desktop.get_child_at_index(i).get_process_id() == pid),
                       None)
    if application is None:
        return None
    showing = []
    for i in range(application.get_child_count()):
        window = application.get_child_at_index(i)
        # A screen is a window of the toolkit's own role; the reply dialog is a dialog.
        if (window and window.get_role_name() != "dialog"
                and window.get_state_set().contains(Atspi.StateType.SHOWING)):
            showing.append(window)
    if len(showing) != 1:
        return None
    told = []

    def tell(container):
        for i in range(container.get_child_count()):
            control = container.get_child_at_index(i)
            role = control.get_role_name()
            kind = KINDS.get(role)
            if role == "tool bar":
                # With Qt 6.4 the options stand in a tool bar named by the question.
                tell(control)
            elif kind == "news":
                # The notification's own name stays empty; its words are the label inside.
                told.extend(("news", control.get_child_at_index(j).get_name()) for j in range(control.get_child_count()))
            elif kind:
                told.append((kind, control.get_name()))

    tell(showing[0])
    return told


def screen_told(pid, env):
    """What screen_showing gives, asked by a process of its own with env's buses, so that nothing
    is cached from one look to the next; None while no single screen shows."""
    done = subprocess.run([sys.executable, os.path.abspath(__file__), "screen", str(pid)], env=env,
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, timeout=WAIT)
    if done.returncode != 0:
        return None
    return [tuple(line.split("\t", 1)) for line in done.stdout.splitlines()]


def news(told):
    """The news among what a screen tells (verdicts, totals), sorted; empty news is none yet."""
    return sorted(text for kind, text in told or [] if kind == "news" and text)


def told_text(told):
    if told is None:
        return "no screen over the accessibility bus"
    return "; ".join("%s: %s" % each for each in told)


def main(argv):
    if len(argv) > 2 and argv[1] == "session" and argv[2] == "--" and argv[3:]:
        return session(argv[3:])
    if len(argv) == 3 and argv[1] == "screen" and argv[2].isdigit():
        try:
            told = screen_showing(int(argv[2]))
        except Exception as error:  # the process or the bus went away while asked
            print("accessible: %s" % error, file=sys.stderr)
            return 3
        if told is None:
            return 3
        for kind, text in told:
            print("%s\t%s" % (kind, text))
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
