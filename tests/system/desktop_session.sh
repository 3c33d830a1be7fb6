#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The real game as a desktop session sees it, each run on an X server of its own (Xvfb) with a
# window manager:
# 1. the window's class is the desktop id and it carries our icon; the screen saver stays off
#    while the game is shown, runs while it is minimised, and is held off again on return;
# 2. a hang-up (SIGHUP) 0.3 s after start-up quits cleanly and the save holds the new tree,
#    which was not written yet;
# 3. the X server going away at the same moment: the save holds it too.
# usage: desktop_session.sh GAME SAVER_PROBE WORK_DIR
# Exits 77 (skipped) and says why when the machine lacks what it needs.
set -u
game=$1 probe=$2 work=$3
. "$(dirname "$0")/x_session.sh"
require_tools "desktop session test" Xvfb xdotool xprop openbox
rm -rf "$work" && mkdir -p "$work"
ignore_desktop_leaks "$work"
xpid="" pid="" wm=""

fail() {
    echo "desktop session: $*"
    [ -f "$work/game.log" ] && { echo "--- game log"; cat "$work/game.log"; }
    [ -n "$pid" ] && kill "$pid" 2> /dev/null
    [ -n "$xpid" ] && kill "$xpid" 2> /dev/null
    exit 1
}
# A fresh X server with a window manager; DISPLAY names it.
start_x() {
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
    xpid=$!
    for _ in $(seq 50); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(cat "$work/display")"
    openbox > "$work/openbox.log" 2>&1 &
    wm=$!
    sleep 0.5
}
stop_x() {
    kill "$wm" "$xpid" 2> /dev/null
    wait "$xpid" 2> /dev/null
    xpid=""
}
# Starts the game on a fresh save folder and waits for its window ($wid).
start_game() {
    rm -rf "$work/save"
    LANG=en_US.UTF-8 NUMBOLO_DATA_DIR="$work/save" SDL_AUDIODRIVER=dummy \
        SDL_RENDER_DRIVER=software "$game" > "$work/game.log" 2>&1 &
    pid=$!
    wid=""
    for _ in $(seq 200); do
        wid=$(xdotool search --onlyvisible --name '^Numbolo$' 2> /dev/null | head -n 1)
        [ -n "$wid" ] && return 0
        kill -0 "$pid" 2> /dev/null || fail "the game died before its window showed"
        sleep 0.05
    done
    fail "no window appeared"
}
saver() { "$probe" state; }
# The save holds the six players of a first start.
has_new_tree() {
    [ -f "$work/save/progress.json" ] && [ "$(grep -o '"Player[1-6]"' "$work/save/progress.json" |
        sort -u | wc -l)" -eq 6 ]
}
# Right after start-up the new tree waits for its first write (a second after the last change).
expect_pending() {
    [ -f "$work/save/progress.json" ] && fail "$1: the save was written before the test could act"
}

# 1. Identity and screen saver.
start_x
"$probe" timeout 2 || fail "cannot set the screen saver's timeout"
start_game
xprop -id "$wid" WM_CLASS | grep -q '= "org.numbolo.Numbolo", "org.numbolo.Numbolo"$' ||
    fail "the window class is $(xprop -id "$wid" WM_CLASS)"
xprop -id "$wid" _NET_WM_ICON | grep -q "Icon (128 x 128)" || fail "the window has no icon of ours"
sleep 4
[ "$(saver)" = off ] || fail "the screen saver came on while the game was shown"
xdotool windowminimize --sync "$wid"
sleep 4
[ "$(saver)" = on ] || fail "the screen saver stayed off while the game was minimised"
xdotool windowactivate --sync "$wid" 2> /dev/null || xdotool windowmap --sync "$wid"
sleep 4
[ "$(saver)" = off ] || fail "the screen saver was not held off again when the game came back"
kill -TERM "$pid"
wait "$pid"
rc=$?
pid=""
[ "$rc" -eq 0 ] || fail "the game ended with $rc after SIGTERM"
stop_x
echo "desktop session: window class, icon and screen saver all right"

# 2. Hang-up.
start_x
start_game
sleep 0.3
expect_pending "hang-up"
kill -HUP "$pid"
wait "$pid"
rc=$?
pid=""
[ "$rc" -eq 0 ] || fail "the game ended with $rc after SIGHUP"
has_new_tree || fail "the change made before the hang-up is not in the save"
stop_x
echo "desktop session: a hang-up quits and keeps the last change"

# 3. The X server goes away.
start_x
start_game
sleep 0.3
expect_pending "display loss"
kill "$xpid"
wait "$pid"
rc=$?
pid=""
kill "$wm" 2> /dev/null
has_new_tree || fail "the change made before the display went away is not in the save (exit $rc)"
echo "desktop session: a lost display keeps the last change (exit $rc)"
