# SPDX-FileCopyrightText: 2026 The Quizarria developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The tests' answer key (answer-key.json beside this file), for the Python tests.

Tests take their screens by role, never by their place in the order of play: a change of order
or a screen taken away then fails a test naming what it no longer finds.
"""

import json
import os

PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "answer-key.json")


def screens():
    """Every screen's entry, in the order of play."""
    with open(PATH, encoding="utf-8") as key:
        return json.load(key)["screens"]


def questions():
    """The screens that count answers."""
    return every("question")


def title():
    """The first screen."""
    return first("title")


def statistics():
    """The last screen, which adds the counts up."""
    return first("statistics")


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


class Missing(Exception):
    """The key has no screen for a role a test needs, or its entry lacks what the role promises."""


class Uncountable(Missing):
    """A total of the key counts something the tests do not know how to count."""


def where(screen):
    """'Form3 (answer key entry 3)', for failure messages."""
    names = [each["name"] for each in screens()]
    return "%s (answer key entry %d)" % (screen["name"], names.index(screen["name"]) + 1)


def _pictures(screen):
    return [option for option in screen.get("options", []) if option.get("picture")]


# The part a screen plays in a game, as a test asks for it, with what a screen must be to play it.
ROLES = {
    "title": lambda screen, all: screen["kind"] == "title" and screen["name"] == all[0]["name"],
    "statistics": lambda screen, all: screen["kind"] == "statistics" and screen["name"] == all[-1]["name"],
    "question": lambda screen, all: screen["kind"] in ("choice", "typed"),
    "question with options": lambda screen, all: screen["kind"] == "choice",
    "question with buttons": lambda screen, all: screen["kind"] == "choice" and not _pictures(screen),
    "picture question": lambda screen, all: screen["kind"] == "choice"
    and len(_pictures(screen)) == len(screen["options"]),
    "typed question": lambda screen, all: screen["kind"] == "typed",
}


def plays(screen, role):
    """Whether the screen plays that role."""
    return ROLES[role](screen, screens())


def every(role):
    """Every screen in a role, in the order of play; never empty: where the key has none, Missing
    names the role, so that a loop over them never passes by looping over nothing."""
    all = screens()
    found = [screen for screen in all if ROLES[role](screen, all)]
    for screen in found:
        if screen["kind"] == "choice":
            right_option(screen)
        # A test walks the totals: with none listed it would check nothing.
        if screen["kind"] == "statistics" and not screen.get("totals"):
            raise Missing("%s: the statistics screen lists no totals in the answer key" % where(screen))
    if not found:
        raise Missing("the answer key (tests/answer-key.json) has no %s, which this test needs: give the test "
                       "another role, or the game such a screen" % role)
    return found


def first(role):
    """The first screen in a role, likewise."""
    return every(role)[0]


def after(screen):
    """The screen played after this one; Missing if it is the last."""
    all = screens()
    names = [each["name"] for each in all]
    at = names.index(screen["name"])
    if at + 1 >= len(all):
        raise Missing("%s: no screen comes after it, which this test needs" % where(screen))
    return all[at + 1]


def over_next(screen, box, next_box):
    """The part of a box of this screen (left, top, width, height in its client area) that lies
    over a box of the screen played after it, which appears centred where this one was: where a
    click on the one lands on the other once it shows. A pixel in from each edge, for the rounding
    of either centring; None where they do not meet. Missing if this screen is the last."""
    following = after(screen)
    dx, dy = (int((mine - theirs) / 2) for mine, theirs in zip(screen["client"], following["client"]))
    left = max(box[0], next_box[0] + dx) + 1
    top = max(box[1], next_box[1] + dy) + 1
    right = min(box[0] + box[2], next_box[0] + dx + next_box[2]) - 1
    bottom = min(box[1] + box[3], next_box[1] + dy + next_box[3]) - 1
    if right <= left or bottom <= top:
        return None
    return [left, top, right - left, bottom - top]


def reference_name(screen, state=""):
    """The file name of a screen's reference picture as first shown, Form7 is form07.png, or in a
    state: form07-right.png."""
    name = screen["name"].lower()
    stem = name.rstrip("0123456789")
    return "%s%02d%s.png" % (stem, int(name[len(stem):] or 0), "-" + state if state else "")


def totals():
    """The statistics screen's totals, in the order they are shown and read: each its 'control',
    the 'word' read with it, and in 'counts' the name (in the key's 'verdicts') of the answers it
    adds up."""
    return statistics()["totals"]


def total_shown(total, right, wrong):
    """The number a total shows after that many right and wrong answers, by what it counts;
    Uncountable, naming the total, where it counts anything else, so that a test fails instead of
    passing it over."""
    counted = {"right": right, "wrong": wrong}
    if total["counts"] not in counted:
        raise Uncountable("the key's total %s (\"%s\") counts \"%s\", which this test does not know how to count"
                          % (total["control"], total["word"], total["counts"]))
    return counted[total["counts"]]


def totals_shown(right, wrong):
    """Each total with the number it shows after that many right and wrong answers, in order."""
    return [(total, total_shown(total, right, wrong)) for total in totals()]


def right_option(screen):
    option = next((option for option in screen.get("options", []) if option.get("right")), None)
    if option is None:
        raise Missing("%s: the answer key marks none of its options right (\"right\": true)" % where(screen))
    return option


def wrong_option(screen):
    option = next((option for option in screen.get("options", []) if not option.get("right")), None)
    if option is None:
        raise Missing("%s: the answer key lists no wrong option" % where(screen))
    return option


def box_text(box):
    return ",".join(str(n) for n in box)
