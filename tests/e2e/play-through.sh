#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Quizarria developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Plays the shipped quiz as a player meets it: on an X server of its own, with the pointer or
# with the keyboard only, from the title screen to the stop sign, on a desktop at scale 1 or
# scaled by the toolkit's own setting or by the X server's font resolution; at scale 1 with the
# pointer, then ends a game from a window's close box. Every click goes to the middle of a
# control's box on the window showing then; every answer must change what the window shows.
#
# usage: play-through.sh QUIZARRIA CLOSE-WINDOW [mouse|keys [SCALE]]
#   SCALE: 1 (the default), factor=F (QT_SCALE_FACTOR=F) or xft-dpi=N (Xft.dpi: N, scale N/96)
set -u

quizarria=$1
close_window=$2
input=${3:-mouse}
scaling=${4:-1}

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

# Times the scale, rounded: a length in the layouts' pixels on the screen.
scaled() {
    awk -v n="$1" -v f="$scale" 'BEGIN { printf "%d\n", n * f + 0.5 }'
}

# The screen holds the windows at any scale as a 1024x768 one does at 1.
screen_width=$(scaled 1024)
screen_height=$(scaled 768)
caption='~Quizarria~'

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

fail() {
    echo "play-through ($input, scale $scaling): FAIL: $*" >&2
    if [ -s "$work/quiz.err" ]; then
        echo "play-through: the program's error output:" >&2
        cat "$work/quiz.err" >&2
    fi
    exit 1
}

say() {
    echo "play-through ($input, scale $scaling): $*"
}

# Runs a check until it passes, for at most ten seconds.
poll() {
    tries=100
    until "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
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

changed_since() {
    snapshot now
    ! cmp -s "$work/$1.ppm" "$work/now.ppm"
}

# Whether the window showing looks as the reference picture, with the slack test_golden allows:
# no more than 1 pixel in 10 000 more than 8 counts off.
looks_as() {
    snapshot now
    [ "$(identify -format %wx%h "$1")" = "$(identify -format %wx%h "$work/now.ppm")" ] || return 1
    differing=$(compare -metric AE -fuzz 3.2% "$1" "$work/now.ppm" null: 2>&1)
    [ "$differing" -le "$(($(identify -format '%w*%h' "$1") / 10000))" ] 2>/dev/null
}

# The reference pictures for this scale, where there are any: the screens as the window system
# shows them must be the ones drawn offscreen.
case $scale in
1) references=$(dirname "$0")/../golden ;;
2) references=$(dirname "$0")/../golden-2x ;;
*) references="" ;;
esac

dialog_window=""
dialog_open() {
    [ "$(window_count)" -eq 2 ] || return 1
    dialog_window=$(xdotool search --all --onlyvisible --pid "$quiz_pid" --name '^ingresos' 2>/dev/null | head -n 1)
    [ -n "$dialog_window" ]
}

only_screen_left() {
    [ "$(mapped_windows)" = "$shown" ]
}

# Answers in the typed-answer dialog and confirms it with the keyboard.
type_reply() {
    poll dialog_open || fail "the reply dialog did not open over the typed question"
    got=$(property "$dialog_window" _NET_WM_NAME)
    [ "$got" = '"ingresos"' ] || fail "the reply dialog's title is $got, not \"ingresos\""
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

# --- a whole game, every question answered right -----------------------------------------

# screen, client size, the answer's box (or a reply to type), the answer's key, the forward
# control's box; the keys of the arrow are Page Down and Alt+Right, used in turns
game='
Form1  734x575 -                 -     568,464,112,64
Form2  731x575 64,448,281,41     2     592,504,112,64
Form3  732x575 80,448,113,33     1     600,504,112,64
Form4  732x575 88,280,177,49     1     576,488,112,64
Form5  735x575 424,352,169,49    KP_2  568,496,112,64
Form6  735x577 376,176,450,300   1     584,496,112,64
Form7  734x580 typed:dentistas   space 576,496,112,64
Form8  730x580 400,144,282,290   KP_2  592,496,112,64
Form9  735x580 440,256,177,49    2     568,472,112,64
Form10 733x580 72,264,193,57     space 616,464,56,56
'

start_quiz
turn=0
echo "$game" | while read -r name size answer key forward; do
    [ -n "$name" ] || continue
    expect_screen "$name" "$size"
    if [ "$name" = Form1 ] && [ -n "$references" ]; then
        poll looks_as "$references/form01.png" || fail "Form1 does not look as $references/form01.png"
    fi
    if [ "$answer" != - ]; then
        snapshot before
        case $input:$answer in
        mouse:typed:*) click_box 208,240,225,57 ;;
        mouse:*) click_box "$answer" ;;
        keys:*) press "$key" ;;
        esac
        case $answer in
        typed:*) type_reply "${answer#typed:}" ;;
        esac
        poll changed_since before || fail "$name: answering did not change what the window shows"
    fi
    [ "$(mapped_windows)" = "$shown" ] || fail "$name: answering changed the windows: $(mapped_windows | tr '\n' ' ')"
    case $input in
    mouse) click_box "$forward" ;;
    keys)
        turn=$((turn + 1))
        if [ $((turn % 2)) -eq 1 ]; then press Next; else press alt+Right; fi
        ;;
    esac
    say "$name played"
done || exit 1
case $input in
mouse) expect_end "the stop sign" ;;
keys) expect_end "the stop sign's key" ;;
esac
say "the game ended with status 0"

# --- closing a window from its frame -----------------------------------------------------

[ "$input:$scaling" = mouse:1 ] || exit 0
start_quiz
expect_screen Form1 734x575
click_box 568,464,112,64
expect_screen Form2 731x575
"$close_window" "$shown" || fail "could not ask Form2 to close"
expect_end "closing Form2"
say "closing Form2 ended the game with status 0"
