# SPDX-FileCopyrightText: 2026 The Quizarria developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The tests' answer key (answer-key.json beside this file), for Python tests and, through its
command line, for shell ones.

    python3 answer_key.py turns    one line a screen, in the order of play, its fields apart by tabs:
        NAME KIND WIDTHxHEIGHT FORWARD-BOX RIGHT-CONTROL RIGHT-BOX RIGHT-KEY RIGHT-REPLY
        WRONG-CONTROL WRONG-BOX WRONG-KEY WRONG-REPLY QUESTION
    a box as left,top,width,height; '-' where the screen has none. What answers is pressed at the box or the key: on a choice an
    option, on the typed question the reply button (then the reply is typed), on the statistics
    screen the totals button (as the right answer).

    python3 answer_key.py value PATH    one value of the key, a list as its items apart by commas:
        PATH is names apart by dots, the first a screen's name or a name of the whole key, e.g.
        caption, verdicts.wrong, Form7.dialog.title.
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


def caption():
    """The caption of every screen."""
    with open(PATH, encoding="utf-8") as key:
        return json.load(key)["caption"]


def verdict(right):
    """The word a question shows for an answer, right or not."""
    with open(PATH, encoding="utf-8") as key:
        return json.load(key)["verdicts"]["right" if right else "wrong"]


def said_wrong(screen):
    """A reply to the typed question that is said wrong and is typed as it is read: no spaces."""
    return next(r for r in screen["wrongReplies"] if r and " " not in r)


def right_option(screen):
    return next(option for option in screen["options"] if option.get("right"))


def wrong_option(screen):
    return next(option for option in screen["options"] if not option.get("right"))


def box_text(box):
    return ",".join(str(n) for n in box)


def _turn_line(screen):
    def pressed(control):
        return control["control"], box_text(control["box"]), control["key"]

    right = wrong = ("-", "-", "-", "-")
    if screen["kind"] == "choice":
        right = (*pressed(right_option(screen)), "-")
        wrong = (*pressed(wrong_option(screen)), "-")
    elif screen["kind"] == "typed":
        right = (*pressed(screen["replyButton"]), screen["rightReply"])
        wrong = (*pressed(screen["replyButton"]), said_wrong(screen))
    elif screen["kind"] == "statistics":
        right = (*pressed(screen["totalsButton"]), "-")
    question = screen["question"]["text"] if "question" in screen else "-"
    return "\t".join([screen["name"], screen["kind"], "%dx%d" % tuple(screen["client"]),
                      box_text(screen["forward"]["box"]), *right, *wrong, question])


def value(path):
    with open(PATH, encoding="utf-8") as key:
        found = json.load(key)
    first, *rest = path.split(".")
    found = next((screen for screen in found["screens"] if screen["name"] == first), None) or found[first]
    for name in rest:
        found = found[int(name)] if isinstance(found, list) else found[name]
    return ",".join(str(item) for item in found) if isinstance(found, list) else str(found)


def main(argv):
    if argv[1:] == ["turns"]:
        for screen in screens():
            print(_turn_line(screen))
        return 0
    if len(argv) == 3 and argv[1] == "value":
        try:
            print(value(argv[2]))
        except (KeyError, IndexError, ValueError, TypeError):
            print("answer_key: the key has no %s" % argv[2], file=sys.stderr)
            return 1
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
