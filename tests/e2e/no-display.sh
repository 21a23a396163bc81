#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Quizarria developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Starts the shipped quiz with no display to connect to. It must say why it cannot show the
# game and end at once with a failure status, not hang, not abort with a core dump.
#
# usage: no-display.sh QUIZARRIA
set -u

quizarria=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A display number that no server on this machine uses.
number=4242
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do
    number=$((number + 1))
done

# Runs the program with the given changes to the environment and checks how it ends.
check() {
    case_name=$1
    shift
    env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY "$@" \
        timeout --kill-after=5 20 "$quizarria" >"$work/out" 2>"$work/err"
    status=$?
    problem=""
    if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
        problem="it did not end within 20 s"
    elif [ "$status" -eq 0 ]; then
        problem="it ended with status 0"
    elif [ "$status" -gt 128 ]; then
        problem="it was ended by signal $((status - 128)) (status $status)"
    elif ! grep -q '^quizarria: no se puede mostrar el juego' "$work/err"; then
        problem="its error output does not say it cannot show the game"
    fi
    if [ -n "$problem" ]; then
        echo "no-display: FAIL ($case_name): $problem; error output:" >&2
        cat "$work/err" >&2
        failures=$((failures + 1))
    else
        echo "no-display: $case_name: status $status, \"$(grep '^quizarria:' "$work/err")\""
    fi
}

check "DISPLAY=:$number" DISPLAY=":$number"
check "DISPLAY=:$number, xcb asked for" DISPLAY=":$number" QT_QPA_PLATFORM=xcb
check "DISPLAY unset" -u DISPLAY

[ "$failures" -eq 0 ]
