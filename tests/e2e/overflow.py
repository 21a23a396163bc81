#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Quizarria developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""A count at the edge of signed 16 bits, played into the overflow through the program's own
fatal path: the overflow message, every window hidden, a failure status, and no count or label
changed by the answer or the sum that overflowed.

usage: overflow.py OVERFLOW-RUN counter|right-sum|wrong-sum
"""

import difflib
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import answer_key  # noqa: E402 (beside the tests, not here)

EDGE = 32767


def expected(scenario):
    """What a player can see afterwards, a line each as overflow-run prints it, from the answer
    key, its screens by role: the typed question holds the count at the edge, as only it can; the
    first question with options was answered on the way to the totals; adding up made every
    question screen; the totals are written in the key's order: those before the one that
    overflowed show their counts, it and those after nothing."""
    edge = answer_key.first("typed question")["name"]
    answered = answer_key.first("question with options")["name"]
    lines = ["status 1", "showing 0"]
    for screen in answer_key.questions():
        name = screen["name"]
        if scenario == "counter" and name != edge:
            continue
        counts = {True: 0, False: 0}
        verdict = ""
        if name == edge:
            counts[scenario != "wrong-sum"] = EDGE
        if name == answered and scenario != "counter":
            right = scenario == "right-sum"
            counts[right] = 1
            verdict = answer_key.verdict(right)
        lines.append('%s right %d wrong %d feedback "%s"' % (name, counts[True], counts[False], verdict))
    if scenario != "counter":
        # The edge's answers and the one answered on the way, of the kind the scenario names.
        sums = (EDGE + 1, 0) if scenario == "right-sum" else (0, EDGE + 1)
        shown = []
        over = False
        for _, number in answer_key.totals_shown(*sums):
            over = over or number > EDGE
            shown.append('"%s"' % ("" if over else number))
        lines.append("%s totals %s" % (answer_key.statistics()["name"], " ".join(shown)))
    return lines


def main(argv):
    if len(argv) != 3 or argv[2] not in ("counter", "right-sum", "wrong-sum"):
        print("usage: overflow.py OVERFLOW-RUN counter|right-sum|wrong-sum", file=sys.stderr)
        return 2
    run, scenario = argv[1:]
    try:
        wanted = expected(scenario)
    except answer_key.Missing as missing:
        print("overflow: FAIL (%s): %s" % (scenario, missing), file=sys.stderr)
        return 1
    done = subprocess.run([run, scenario], capture_output=True, text=True)
    print(done.stdout, end="")
    failures = []
    if done.returncode != 1:
        failures.append("ended with status %d, not 1" % done.returncode)
    seen = done.stdout.splitlines()
    messages = [line for line in seen if line.startswith("message ")]
    if len(messages) != 1:
        failures.append("%d message boxes shown, not one" % len(messages))
    if not any(line.startswith('message "Desbordamiento') for line in messages):
        failures.append("the message does not name the overflow")
    seen = [line for line in seen if not line.startswith("message ")]
    if seen != wanted:
        print("\n".join(difflib.unified_diff(wanted, seen, "expected", "seen", lineterm="")), file=sys.stderr)
        failures.append("what the player can see differs from the above")
    for failure in failures:
        print("overflow: FAIL (%s): %s" % (scenario, failure), file=sys.stderr)
    if failures and done.stderr:
        print("overflow: error output:\n" + done.stderr, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
