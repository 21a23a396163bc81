#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Quizarria developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Plays the shipped quiz as a player meets it: on an X server of its own, with the pointer or
# with the keyboard only, from the title screen to the stop sign, on a desktop at scale 1 or
# scaled by the toolkit's own setting or by the X server's font resolution; at scale 1 with the
# pointer, then ends a game from a window's close box, and another from the typed question's
# close box while its reply dialog is open. Every screen, box, key and reply is the
# answer key's (tests/answer-key.json); every click goes to the middle of a control's box on the
# window showing then. What each screen tells (its question, each verdict, the totals) is read
# over the accessibility bus, the same at every scale: each answer must get the verdict the key
# promises, and the totals must add up the answers given.
#
# usage: play-through.sh QUIZARRIA CLOSE-WINDOW [mouse|keys [SCALE [ANSWERS [LAYOUT]]]]
#   SCALE: 1 (the default), factor=F (QT_SCALE_FACTOR=F) or xft-dpi=N (Xft.dpi: N, scale N/96)
#   ANSWERS: right (the default): every question right; mixed: every other one wrong, from the
#   first by the keys, from the second by the pointer. The typed question is always answered
#   wrong, then right.
#   LAYOUT: the X server's keyboard layout, us (the default) or fr: on the French (AZERTY) one
#   the keys answer by turns with an option's top-row key as it is, "&" for 1, with the same
#   key and Shift, its digit, and with the keypad, and the reply is typed in that layout.
set -u

here=$(cd "$(dirname "$0")" && pwd)
# A session bus and an accessibility bus of its own, ended with the test.
if [ -z "${QUIZARRIA_ACCESSIBLE_TEST:-}" ]; then
    exec /usr/bin/python3 "$here/accessible.py" session -- sh "$0" "$@"
fi

quizarria=$1
close_window=$2
input=${3:-mouse}
scaling=${4:-1}
answers=${5:-right}
layout=${6:-us}

case $scaling in
1) scale=1 ;;
factor=*) scale=${scaling#factor=} ;;
xft-dpi=*) scale=$(awk -v dpi="${scaling#xft-dpi=}" 'BEGIN { print dpi / 96 }') ;;
*) echo "play-through: unknown scale $scaling" >&2; exit 2 ;;
esac
case $input in
mouse | keys) ;;
*) echo "play-through: unknown input $input" >&2; exit 2 ;;
esac
case $answers in
right | mixed) ;;
*) echo "play-through: unknown answers $answers" >&2; exit 2 ;;
esac
case $layout in
us | fr) ;;
*) echo "play-through: unknown layout $layout" >&2; exit 2 ;;
esac

key_value() {
    python3 "$here/../answer_key.py" value "$1" || fail "the answer key has no $1"
}

# Times the scale, rounded: a length in the layouts' pixels on the screen.
scaled() {
    awk -v n="$1" -v f="$scale" 'BEGIN { printf "%d\n", n * f + 0.5 }'
}

# The screen holds the windows at any scale as a 1024x768 one does at 1.
screen_width=$(scaled 1024)
screen_height=$(scaled 768)

work=$(mktemp -d)
xvfb_pid=""
quiz_pid=""

cleanup() {
    [ -z "$quiz_pid" ] || kill "$quiz_pid" 2>/dev/null
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' HUP INT TERM

# Which game this is, in every line it says.
game="$input, scale $scaling"
[ "$layout" = us ] || game="$game, $layout layout"

fail() {
    echo "play-through ($game): FAIL: $*" >&2
    if [ -s "$work/quiz.err" ]; then
        echo "play-through: the program's error output:" >&2
        cat "$work/quiz.err" >&2
    fi
    exit 1
}

say() {
    echo "play-through ($game): $*"
}

# A failure that leaves the game playable: told now, and the test fails at its end.
fault() {
    echo "play-through ($game): FAIL: $*" >&2
    echo "$*" >>"$work/faults"
}

caption=$(key_value caption) || exit 1
said_right=$(key_value verdicts.right) || exit 1
said_wrong=$(key_value verdicts.wrong) || exit 1

# retry TRIES PAUSE CHECK...: runs a check until it passes, at most TRIES times, PAUSE seconds apart.
retry() {
    tries=$1
    pause=$2
    shift 2
    until "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep "$pause"
    done
}

# Runs a check until it passes, for at most ten seconds.
poll() {
    retry 100 0.1 "$@"
}

# --- the X server ------------------------------------------------------------------------

# -displayfd picks a free display number and reports it once the server takes connections;
# -noreset keeps the server up between the two games.
Xvfb -displayfd 3 -screen 0 "${screen_width}x${screen_height}x24" -nolisten tcp -noreset \
    3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
poll test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
DISPLAY=:$(cat "$work/display")
export DISPLAY
case $scaling in
xft-dpi=*)
    # As a desktop sets its font resolution; the server keeps it for every client (-noreset).
    echo "Xft.dpi: ${scaling#xft-dpi=}" | xrdb -nocpp -merge || fail "could not set Xft.dpi"
    ;;
esac
if [ "$layout" != us ]; then
    setxkbmap "$layout" || fail "could not set the keyboard layout $layout"
fi
XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export XDG_RUNTIME_DIR

# --- the program and its windows ---------------------------------------------------------

start_quiz() {
    # The toolkit's own settings must not move the boxes the clicks aim at, but the scale asked for.
    case $scaling in
    factor=*) set -- QT_SCALE_FACTOR="$scale" ;;
    *) set -- ;;
    esac
    env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR -u QT_FONT_DPI -u QT_SCREEN_SCALE_FACTORS \
        -u QT_AUTO_SCREEN_SCALE_FACTOR -u QT_ENABLE_HIGHDPI_SCALING -u WAYLAND_DISPLAY "$@" \
        "$quizarria" >"$work/quiz.out" 2>"$work/quiz.err" &
    quiz_pid=$!
    shown=""
}

# The program's windows that are mapped now.
mapped_windows() {
    xdotool search --onlyvisible --pid "$quiz_pid" 2>/dev/null | sort
}

window_count() {
    mapped_windows | wc -l | tr -d ' '
}

# A property as xprop prints it after the "=", e.g. "~Quizarria~" with its quotes.
property() {
    xprop -id "$1" "$2" 2>/dev/null | sed -n 's/^[^=]*= //p'
}

# Sets x, y, width and height to the window's client area on the screen.
geometry() {
    eval "$(xwininfo -id "$1" | awk -F: '
        /Absolute upper-left X/ { printf "x=%d\n", $2 }
        /Absolute upper-left Y/ { printf "y=%d\n", $2 }
        /^ *Width/ { printf "width=%d\n", $2 }
        /^ *Height/ { printf "height=%d\n", $2 }')"
}

# True once a single window shows and it is not the one shown before.
new_screen_alone() {
    [ "$(window_count)" -eq 1 ] && [ "$(mapped_windows)" != "$shown" ]
}

# Whether a length on the screen is the layouts' length times the scale, give or take the rounding.
is_scaled() {
    awk -v got="$1" -v n="$2" -v f="$scale" 'BEGIN { d = got - n * f; exit !(d < 1 && d > -1) }'
}

# Waits for the next screen to be the only window, and checks it is the one expected:
# its caption, its client size times the scale, and its place in the middle of the screen.
expect_screen() {
    name=$1
    poll new_screen_alone || fail "$name did not come to show alone; windows mapped: $(mapped_windows | tr '\n' ' ')"
    shown=$(mapped_windows)
    for title in WM_NAME _NET_WM_NAME; do
        got=$(property "$shown" "$title")
        [ "$got" = "\"$caption\"" ] || fail "$name: $title is $got, not \"$caption\""
    done
    geometry "$shown"
    is_scaled "$width" "${2%x*}" && is_scaled "$height" "${2#*x}" \
        || fail "$name: client area ${width}x${height}, not $2 times $scale"
    dx=$((x - (screen_width - width) / 2))
    dy=$((y - (screen_height - height) / 2))
    [ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ] || fail "$name is not centred: at $x,$y, ${width}x${height}"
}

# Clicks the middle of a box given as left,top,width,height on the window showing, at a
# player's pace: the quiz takes a click sooner than the double-click interval (400 ms) after the
# click before for the rest of a double-click.
click_box() {
    sleep 0.5
    old_ifs=$IFS
    IFS=,
    # shellcheck disable=SC2086 # the box's four numbers
    set -- $1
    IFS=$old_ifs
    geometry "$shown"
    xdotool mousemove --sync $((x + $(scaled $(($1 + $3 / 2))))) $((y + $(scaled $(($2 + $4 / 2))))) click 1 \
        || fail "could not click at $1,$2 on the window showing"
}

# Presses keys on the window showing, which must have the keyboard focus.
press() {
    xdotool windowfocus --sync "$shown" && xdotool key --delay 50 "$@" || fail "could not press $* on the window showing"
}

# What the window showing looks like now, uncompressed, so that comparing it is quick.
snapshot() {
    import -window "$shown" "ppm:$work/$1.ppm" 2>/dev/null || fail "could not take a picture of the window showing"
}

# Whether the window showing looks as the reference picture, with the slack test_golden allows:
# no more than 1 pixel in 10 000 more than 8 counts off.
looks_as() {
    snapshot now
    [ "$(identify -format %wx%h "$1")" = "$(identify -format %wx%h "$work/now.ppm")" ] || return 1
    differing=$(compare -metric AE -fuzz 3.2% "$1" "$work/now.ppm" null: 2>&1)
    [ "$differing" -le "$(($(identify -format '%w*%h' "$1") / 10000))" ] 2>/dev/null
}

# The reference pictures for this scale and Qt release (QUIZ_REFERENCES, from the build), where
# there are any: the screens as the window system shows them must be the ones drawn offscreen.
case $scale in
1) references=${QUIZ_REFERENCES:?the reference pictures of this Qt release, which ctest sets} ;;
2) references=${QUIZ_REFERENCES:?the reference pictures of this Qt release, which ctest sets}-2x ;;
*) references="" ;;
esac

dialog_window=""
dialog_open() {
    [ "$(window_count)" -eq 2 ] || return 1
    dialog_window=$(xdotool search --all --onlyvisible --pid "$quiz_pid" --name "^$dialog_title" 2>/dev/null | head -n 1)
    [ -n "$dialog_window" ]
}

only_screen_left() {
    [ "$(mapped_windows)" = "$shown" ]
}

# Answers in the typed-answer dialog, whose title is given, and confirms it with the keyboard.
type_reply() {
    poll dialog_open || fail "the reply dialog did not open over the typed question"
    got=$(property "$dialog_window" _NET_WM_NAME)
    [ "$got" = "\"$dialog_title\"" ] || fail "the reply dialog's title is $got, not \"$dialog_title\""
    xdotool windowfocus --sync "$dialog_window" || fail "the reply dialog did not take the focus"
    xdotool type --delay 20 "$1" && xdotool key Return || fail "could not type into the reply dialog"
    poll only_screen_left || fail "the reply dialog did not close after Return; windows mapped: $(mapped_windows | tr '\n' ' ')"
}

process_ended() {
    state=$(cut -d' ' -f3 "/proc/$quiz_pid/stat" 2>/dev/null)
    [ -z "$state" ] || [ "$state" = Z ]
}

expect_end() {
    poll process_ended || fail "the program did not end after $1"
    wait "$quiz_pid"
    status=$?
    quiz_pid=""
    [ "$status" -eq 0 ] || fail "the program ended with status $status after $1, not 0"
}

# --- what the window tells ---------------------------------------------------------------

# What the screen showing tells over the accessibility bus, a line each: kind, a tab, its text.
tells() {
    /usr/bin/python3 "$here/accessible.py" screen "$quiz_pid" >"$work/told" 2>/dev/null
}

# The news the screen showing tells (verdicts, totals), a line each, sorted; nothing before any.
news() {
    sed -n 's/^news\t\(..*\)$/\1/p' "$work/told" | sort
}

# Whether the screen showing tells this news, each line of it.
tells_news() {
    tells && [ "$(news)" = "$1" ]
}

# What was read at the last look, for a failure's message.
told_text() {
    if [ -s "$work/told" ]; then
        tr '\t\n' ': ' <"$work/told" | sed 's/ $//; s/ \([a-z]*:\)/; \1/g'
    else
        echo "no screen over the accessibility bus"
    fi
}

# Asking the accessibility bus takes a while: at most about fifteen seconds.
poll_told() {
    retry 30 0.2 "$@"
}

# --- a whole game -------------------------------------------------------------------------

# Answers as the turn has it: "right" or "wrong" with the control, its box and key, and a reply.
answer() {
    control=$2 box=$3 answer_key=$4
    case $input in
    mouse) click_box "$box" ;;
    keys)
        # Every third question's digit comes from the keypad. On the French layout the one
        # before is the top-row key as it is, which gives no digit: "&" for 1 (xdotool's names);
        # the others press the digit, Shift with that key.
        case $answer_key:$((question % 3)):$layout in
        [0-9]:0:*) answer_key=KP_$answer_key ;;
        1:1:fr) answer_key=ampersand ;;
        2:1:fr) answer_key=eacute ;;
        3:1:fr) answer_key=quotedbl ;;
        4:1:fr) answer_key=apostrophe ;;
        esac
        press "$answer_key"
        ;;
    esac
    [ "$5" = - ] || type_reply "$5"
    if [ "$1" = right ]; then
        promised=$said_right
        right_count=$((right_count + 1))
    else
        promised=$said_wrong
        wrong_count=$((wrong_count + 1))
    fi
    case $input in
    mouse) what="the $1 answer, $control (clicked in $box)" ;;
    keys) what="the $1 answer, $control (key $answer_key)" ;;
    esac
    [ "$5" = - ] || what="$what, with the reply '$5'"
    if poll_told tells_news "$promised"; then
        say "$name: $what: $promised"
    else
        fault "$name (answer key entry $entry): $what should show \"$promised\"; the window tells $(told_text)"
    fi
}

start_quiz
: >"$work/faults"
turn=0
entry=0
question=0
right_count=0
wrong_count=0
python3 "$here/../answer_key.py" turns >"$work/turns" || fail "could not read the answer key"
# The title screen is compared with its reference picture as well.
title=$(python3 "$here/../answer_key.py" role title) || fail "could not find the title screen in the answer key"
title_reference=$(python3 "$here/../answer_key.py" reference title) || fail "no reference picture for $title"
tab=$(printf '\t')
# In a mixed game the keys answer the first question wrong, the pointer the second.
wrong_from=0
[ "$input" = mouse ] || wrong_from=1
while IFS=$tab read -r name kind size forward right_control right_box right_key right_reply \
    wrong_control wrong_box wrong_key wrong_reply words <&4; do
    entry=$((entry + 1))
    expect_screen "$name" "$size"
    if [ "$name" = "$title" ] && [ -n "$references" ]; then
        reference=$references/$title_reference
        poll looks_as "$reference" || fail "$name does not look as $reference"
    fi
    if [ "$words" != - ]; then
        poll_told tells || fault "$name (answer key entry $entry): it shows nothing over the accessibility bus"
        grep -Fxq "label$tab$words" "$work/told" \
            || fault "$name (answer key entry $entry): the question \"$words\" is not shown; the window tells $(told_text)"
        [ -z "$(news)" ] || fault "$name (answer key entry $entry): a verdict shows before any answer: $(news | tr '\n' ' ')"
    fi
    case $kind in
    choice)
        question=$((question + 1))
        if [ "$answers" = mixed ] && [ $(((question + wrong_from) % 2)) -eq 0 ]; then
            answer wrong "$wrong_control" "$wrong_box" "$wrong_key" -
        else
            answer right "$right_control" "$right_box" "$right_key" -
        fi
        ;;
    typed)
        question=$((question + 1))
        dialog_title=$(key_value "$name.dialog.title") || exit 1
        # A reply can be given again: first a wrong one, then the right one.
        answer wrong "$wrong_control" "$wrong_box" "$wrong_key" "$wrong_reply"
        answer right "$right_control" "$right_box" "$right_key" "$right_reply"
        ;;
    statistics)
        case $input in
        mouse) click_box "$right_box" ;;
        keys) press "$right_key" ;;
        esac
        # Each total of the key read with its word, the number it should show after this game.
        totals=$(python3 "$here/../answer_key.py" totals "$right_count" "$wrong_count" 2>"$work/key.err") \
            || fail "$name (answer key entry $entry): $(sed 's/^answer_key: //' "$work/key.err")"
        totals=$(echo "$totals" | awk -F '\t' '{ print $2 " " $3 }' | sort)
        if poll_told tells_news "$totals"; then
            say "$name: $(echo "$totals" | paste -sd, -)"
        else
            fault "$name (answer key entry $entry): after $right_count right answers and $wrong_count wrong ones" \
                "the totals should be \"$(echo "$totals" | paste -sd, -)\"; the window tells $(told_text)"
        fi
        ;;
    esac
    [ "$(mapped_windows)" = "$shown" ] || fail "$name: answering changed the windows: $(mapped_windows | tr '\n' ' ')"
    case $input in
    mouse) click_box "$forward" ;;
    keys)
        turn=$((turn + 1))
        if [ $((turn % 2)) -eq 1 ]; then press Next; else press alt+Right; fi
        ;;
    esac
    say "$name played"
done 4<"$work/turns"
case $input in
mouse) expect_end "the stop sign" ;;
keys) expect_end "the stop sign's key" ;;
esac
say "the game ended with status 0"
[ ! -s "$work/faults" ] || fail "$(wc -l <"$work/faults") step(s) went wrong, told above"

# --- closing a window from its frame -----------------------------------------------------

[ "$input:$scaling" = mouse:1 ] || exit 0
start_quiz
{
    IFS=$tab read -r first _ first_size first_forward _
    IFS=$tab read -r second _ second_size _
} <"$work/turns"
expect_screen "$first" "$first_size"
click_box "$first_forward"
expect_screen "$second" "$second_size"
"$close_window" "$shown" || fail "could not ask $second to close"
expect_end "closing $second"
say "closing $second ended the game with status 0"

# The typed question's close box, with its reply dialog open, ends the game as well.
typed=$(python3 "$here/../answer_key.py" role "typed question") || fail "could not find the typed question in the answer key"
start_quiz
while IFS=$tab read -r name kind size forward right_control right_box _; do
    expect_screen "$name" "$size"
    [ "$name" != "$typed" ] || break
    click_box "$forward"
done <"$work/turns"
[ "$name" = "$typed" ] || fail "the game never came to $typed"
dialog_title=$(key_value "$typed.dialog.title") || exit 1
click_box "$right_box"
poll dialog_open || fail "the reply dialog did not open over $typed"
"$close_window" "$shown" || fail "could not ask $typed to close"
expect_end "closing $typed with its reply dialog open"
say "closing $typed with its reply dialog open ended the game with status 0"
