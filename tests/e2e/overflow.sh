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

# What a player can see afterwards: Form7 holds the count at the edge; Form2 was answered on the
# way to the statistics.
case $scenario in
counter)
    expected='status 1
showing 0
Form7 right 32767 wrong 0 feedback ""'
    ;;
right-sum)
    expected='status 1
showing 0
Form2 right 1 wrong 0 feedback "bien"
Form3 right 0 wrong 0 feedback ""
Form4 right 0 wrong 0 feedback ""
Form5 right 0 wrong 0 feedback ""
Form6 right 0 wrong 0 feedback ""
Form7 right 32767 wrong 0 feedback ""
Form8 right 0 wrong 0 feedback ""
Form9 right 0 wrong 0 feedback ""
Form10 totals "" ""'
    ;;
wrong-sum)
    expected='status 1
showing 0
Form2 right 0 wrong 1 feedback "mal"
Form3 right 0 wrong 0 feedback ""
Form4 right 0 wrong 0 feedback ""
Form5 right 0 wrong 0 feedback ""
Form6 right 0 wrong 0 feedback ""
Form7 right 0 wrong 32767 feedback ""
Form8 right 0 wrong 0 feedback ""
Form9 right 0 wrong 0 feedback ""
Form10 totals "0" ""'
    ;;
*)
    echo "usage: overflow.sh OVERFLOW-RUN counter | right-sum | wrong-sum" >&2
    exit 2
    ;;
esac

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
