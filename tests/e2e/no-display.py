#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Quizarria developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Starts the shipped quiz with no display to connect to. It must say why it cannot show the game
and end at once with a failure status, not hang, not abort with a core dump.

usage: no-display.py QUIZARRIA
"""

import os
import subprocess
import sys

BOUND = 20  # seconds: a bound for a hang, not a verdict
SAYS = "quizarria: no se puede mostrar el juego"


def unused_display():
    """A display number that no server on this machine uses."""
    number = 4242
    while os.path.exists("/tmp/.X11-unix/X%d" % number) or os.path.exists("/tmp/.X%d-lock" % number):
        number += 1
    return ":%d" % number


def problem(quizarria, changes):
    """How the quiz ended wrongly with these changes to the environment (None: unset), and what
    it wrote to its error output."""
    env = {k: v for k, v in os.environ.items() if k not in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY")}
    for name, value in changes.items():
        if value is None:
            env.pop(name, None)
        else:
            env[name] = value
    try:
        done = subprocess.run([quizarria], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                              text=True, errors="replace", timeout=BOUND)
    except subprocess.TimeoutExpired as hung:
        return "it did not end within %d s" % BOUND, hung.stderr or ""
    if done.returncode == 0:
        return "it ended with status 0", done.stderr
    if done.returncode < 0:
        return "it was ended by signal %d" % -done.returncode, done.stderr
    said = [line for line in done.stderr.splitlines() if line.startswith(SAYS)]
    if not said:
        return "its error output does not say it cannot show the game", done.stderr
    return None, "status %d, \"%s\"" % (done.returncode, said[0])


def main(argv):
    if len(argv) != 2:
        print("usage: no-display.py QUIZARRIA", file=sys.stderr)
        return 2
    display = unused_display()
    failures = 0
    for case, changes in (("DISPLAY=" + display, {"DISPLAY": display}),
                          ("DISPLAY=%s, xcb asked for" % display, {"DISPLAY": display, "QT_QPA_PLATFORM": "xcb"}),
                          ("DISPLAY unset", {"DISPLAY": None})):
        wrong, told = problem(argv[1], changes)
        if wrong:
            failures += 1
            print("no-display: FAIL (%s): %s; error output:\n%s" % (case, wrong, told), file=sys.stderr)
        else:
            print("no-display: %s: %s" % (case, told))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
