#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Quizarria developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a command on a desktop of its own: an X server, a window manager that hands out the
# focus, a session bus, and the pointer out of the way, with the given settings for the
# toolkit, as a player's desktop would start the program.
#
# usage: desktop.sh [NAME=VALUE ...] -- COMMAND [ARGUMENT ...]
set -u

work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
bus_pid=""
cleanup() {
    for pid in $wm_pid $bus_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null
    done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' HUP INT TERM

fail() {
    echo "desktop: $*" >&2
    exit 1
}

settings=""
while [ $# -gt 0 ] && [ "$1" != -- ]; do
    settings="$settings $1"
    shift
done
[ "${1:-}" = -- ] || fail "usage: desktop.sh [NAME=VALUE ...] -- COMMAND [ARGUMENT ...]"
shift

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
tries=100
until [ -s "$work/display" ]; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    sleep 0.1
done
DISPLAY=:$(cat "$work/display")
XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export DISPLAY XDG_RUNTIME_DIR

# The server has said it is ready; still, clients are started only once one is served.
tries=100
until xdpyinfo >/dev/null 2>&1; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "the X server $DISPLAY does not answer: $(cat "$work/xvfb.log")"
    sleep 0.1
done

eval "$(dbus-launch --sh-syntax)" || fail "no session bus"
bus_pid=$DBUS_SESSION_BUS_PID

# The window manager is up once it owns the screen's manager selection; one that ended at
# once is started again.
tries=100
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    if [ -z "$wm_pid" ] || ! kill -0 "$wm_pid" 2>/dev/null; then
        openbox --sm-disable >>"$work/wm.log" 2>&1 &
        wm_pid=$!
    fi
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "openbox did not start on $DISPLAY: $(cat "$work/wm.log") $(cat "$work/xvfb.log")"
    sleep 0.1
done
# A pointer over a button would draw it hovered.
xdotool mousemove 0 0

# shellcheck disable=SC2086 # one word per setting
env -u QT_QPA_PLATFORM -u QT_QPA_PLATFORMTHEME -u QT_STYLE_OVERRIDE -u XDG_CURRENT_DESKTOP -u GTK_THEME \
    -u QT_SCALE_FACTOR -u QT_FONT_DPI -u QT_SCREEN_SCALE_FACTORS $settings "$@"
