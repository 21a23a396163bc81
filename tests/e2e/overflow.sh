#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Quizarria developers
# SPDX-License-Identifier: GPL-3.0-or-later

# A count at the edge of signed 16 bits, played into the overflow through the program's own
# fatal path: the overflow message, every window hidden, a failure status, and no count or
# label changed by the answer or the sum that overflowed.
#
# usage: overflow.sh OVERFLOW-RUN counter | right-sum | wrong-sum
set -u

run=$1
scenario=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

case $scenario in
counter | right-sum | wrong-sum) ;;
*)
    echo "usage: overflow.sh OVERFLOW-RUN counter | right-sum | wrong-sum" >&2
    exit 2
    ;;
esac

# What a player can see afterwards, from the answer key, its screens by role: the typed question
# holds the count at the edge, as only it can; the first question with options was answered on
# the way to the totals; adding up made every question screen; the totals are written in the
# key's order: those before the one that overflowed show their counts, it and those after nothing.
key() { python3 "$(dirname "$0")/../answer_key.py" "$@"; }
edge=$(key role "typed question") || exit 1
answered=$(key role "question with options") || exit 1
statistics=$(key role statistics) || exit 1
said_right=$(key value verdicts.right) || exit 1
said_wrong=$(key value verdicts.wrong) || exit 1
shown=""
if [ "$scenario" != counter ]; then
    # The edge's 32767 answers and the one answered on the way, of the kind the scenario names.
    case $scenario in
    right-sum) sums="32768 0" ;;
    wrong-sum) sums="0 32768" ;;
    esac
    # shellcheck disable=SC2086 # two numbers
    shown=$(key totals $sums) || { echo "overflow: FAIL ($scenario): the totals cannot be told" >&2; exit 1; }
    shown=$(echo "$shown" | awk -F '\t' '$3 > 32767 { over = 1 } { printf " \"%s\"", over ? "" : $3 }')
fi
expected=$(key turns | awk -F '\t' -v scenario="$scenario" -v edge="$edge" -v answered="$answered" \
    -v statistics="$statistics" -v said_right="$said_right" -v said_wrong="$said_wrong" -v shown="$shown" '
    BEGIN { print "status 1"; print "showing 0" }
    $2 == "choice" || $2 == "typed" {
        if (scenario == "counter" && $1 != edge) next
        right = 0; wrong = 0; verdict = ""
        if ($1 == edge) { if (scenario == "wrong-sum") wrong = 32767; else right = 32767 }
        if ($1 == answered && scenario == "right-sum") { right = 1; verdict = said_right }
        if ($1 == answered && scenario == "wrong-sum") { wrong = 1; verdict = said_wrong }
        printf "%s right %d wrong %d feedback \"%s\"\n", $1, right, wrong, verdict
    }
    END { if (scenario != "counter") printf "%s totals%s\n", statistics, shown }')
[ -n "$expected" ] || { echo "overflow: the answer key could not be read" >&2; exit 1; }

"$run" "$scenario" >"$work/out" 2>"$work/err"
status=$?
cat "$work/out"

failed=0
fail() {
    echo "overflow: FAIL ($scenario): $*" >&2
    failed=1
}

[ "$status" -eq 1 ] || fail "ended with status $status, not 1"
messages=$(grep -c '^message ' "$work/out")
[ "$messages" -eq 1 ] || fail "$messages message boxes shown, not one"
grep -q '^message "Desbordamiento' "$work/out" || fail "the message does not name the overflow"
grep -v '^message ' "$work/out" >"$work/seen"
echo "$expected" >"$work/expected"
diff -u "$work/expected" "$work/seen" >&2 || fail "what the player can see differs from the above"

if [ "$failed" -ne 0 ] && [ -s "$work/err" ]; then
    echo "overflow: error output:" >&2
    cat "$work/err" >&2
fi
[ "$failed" -eq 0 ]
