# SPDX-FileCopyrightText: 2026 The Quizarria developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The tests' answer key (answer-key.json beside this file), for Python tests and, through its
command line, for shell ones.

    python3 answer_key.py game     one line a screen, in the order of play:
        NAME WIDTHxHEIGHT RIGHT-BOX RIGHT-KEY FORWARD-BOX WRONG-BOX WRONG-KEY
    a box as left,top,width,height; '-' where the screen has none; on the typed question the
    right box is 'typed:REPLY' and the wrong one 'typed:' and a reply said wrong (without spaces).
"""

import json
import os
import sys

PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "answer-key.json")


def screens():
    """Every screen's entry, in the order of play."""
    with open(PATH, encoding="utf-8") as key:
        return json.load(key)["screens"]


def questions():
    """The screens that count answers."""
    return [screen for screen in screens() if screen["kind"] in ("choice", "typed")]


def statistics():
    """The last screen, which adds the counts up."""
    return screens()[-1]


def right_option(screen):
    return next(option for option in screen["options"] if option.get("right"))


def wrong_option(screen):
    return next(option for option in screen["options"] if not option.get("right"))


def box_text(box):
    return ",".join(str(n) for n in box)


def _game_line(screen):
    size = "%dx%d" % tuple(screen["client"])
    right = wrong = ("-", "-")
    if screen["kind"] == "choice":
        right = (box_text(right_option(screen)["box"]), right_option(screen)["key"])
        wrong = (box_text(wrong_option(screen)["box"]), wrong_option(screen)["key"])
    elif screen["kind"] == "typed":
        reply = next(r for r in screen["wrongReplies"] if r and " " not in r)
        right = ("typed:" + screen["rightReply"], screen["replyButton"]["key"])
        wrong = ("typed:" + reply, screen["replyButton"]["key"])
    elif screen["kind"] == "statistics":
        right = (box_text(screen["totalsButton"]["box"]), screen["totalsButton"]["key"])
    return " ".join([screen["name"], size, *right, box_text(screen["forward"]["box"]), *wrong])


def main(argv):
    if argv[1:] == ["game"]:
        for screen in screens():
            print(_game_line(screen))
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
