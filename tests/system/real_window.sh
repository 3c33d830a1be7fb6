#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The real game in a real X window (Xvfb at 1920x1080 with a window manager), driven by real
# mouse clicks and key presses: the title, the exercise menu with its closed cards, Counting with
# one task answered, the back key to the menu and the title, the settings (sound effects off),
# F11 to full screen and back. Each screen is told apart by a few pixels of a capture; the game
# must live throughout, quit cleanly and leave the settings choice in its save.
# usage: real_window.sh software|opengl|default GAME WORK_DIR (software and opengl are asked for
# by SDL_RENDER_DRIVER; default is the game's own choice)
# Exits 77 (skipped) and says why when the machine lacks what it needs.
set -u
renderer=$1 game=$2 work=$3
screen=${REAL_WINDOW_SCREEN:-1920x1080} # another size may be asked for by hand
. "$(dirname "$0")/x_session.sh"

if [ "${REAL_WINDOW_INSIDE:-}" != 1 ]; then
    require_tools "real window test" xvfb-run Xvfb xauth xdotool import convert xwininfo openbox
    rm -rf "$work" && mkdir -p "$work"
    REAL_WINDOW_INSIDE=1 xvfb-run -a -s "-screen 0 ${screen}x24" sh "$0" "$@"
    exit $?
fi

log="$work/game.log"
fail() {
    echo "real window ($renderer): $*"
    echo "--- game log"; cat "$log"
    echo "--- captures in $work"
    [ -n "${pid:-}" ] && kill "$pid" 2> /dev/null
    exit 1
}
alive() { kill -0 "$pid" 2> /dev/null || fail "the game died ($1)"; }

openbox > "$work/openbox.log" 2>&1 &
sleep 0.5
case $renderer in software | opengl) export SDL_RENDER_DRIVER=$renderer ;; esac
ignore_desktop_leaks "$work"
LANG=en_US.UTF-8 NUMBOLO_DATA_DIR="$work/save" SDL_AUDIODRIVER=dummy "$game" > "$log" 2>&1 &
pid=$!

wid=""
for _ in $(seq 100); do
    wid=$(xdotool search --onlyvisible --name '^Numbolo$' 2> /dev/null | head -n 1)
    [ -n "$wid" ] && break
    sleep 0.1
done
[ -n "$wid" ] || fail "no window appeared"

shots=0
# Captures the window and reads its size; content units map to its pixels by the letterbox
# (scale to fit 1200 x 800, centred).
capture() {
    shots=$((shots + 1))
    shot="$work/$(printf %02d $shots)-$1.png"
    import -window "$wid" "$shot" 2> /dev/null || fail "cannot capture the window"
    eval "$(xwininfo -id "$wid" | awk '/Absolute upper-left X/ {print "wx=" $4}
        /Absolute upper-left Y/ {print "wy=" $4} /Width:/ {print "ww=" $2} /Height:/ {print "wh=" $2}')"
}
# Window pixel of content point X Y, as "PX PY".
to_window() {
    awk -v x="$1" -v y="$2" -v w="$ww" -v h="$wh" 'BEGIN {
        s = w / 1200; if (h / 800 < s) s = h / 800
        printf "%d %d", (w - 1200 * s) / 2 + x * s, (h - 800 * s) / 2 + y * s }'
}
# Content x of the visible left edge (leftX): where the window is wider than 3:2 the visible
# area reaches past the content, up to 16:9.
left_edge() {
    awk -v w="$ww" -v h="$wh" 'BEGIN { s = w / 1200; if (h / 800 < s) s = h / 800
        v = w / s; if (v > 800 * 16 / 9) v = 800 * 16 / 9
        printf "%.1f", (1200 - v) / 2 }'
}
# Does content point X Y of the last capture show colour R G B (within 40 a channel)?
shows() {
    set -- "$1" "$2" "$3" "$4" "$5" $(to_window "$1" "$2")
    c=$(convert "$shot" -format "%[fx:int(255*p{$6,$7}.r)] %[fx:int(255*p{$6,$7}.g)] %[fx:int(255*p{$6,$7}.b)]" info:)
    echo "$c" | awk -v r="$3" -v g="$4" -v b="$5" 'function abs(v) { return v < 0 ? -v : v }
        { exit abs($1 - r) > 40 || abs($2 - g) > 40 || abs($3 - b) > 40 }'
}
# Colours that tell the screens apart (content points; taken from the game's own shots).
looks_like() {
    case $1 in
        title) shows 30 400 218 250 255 && shows 300 600 127 212 72 ;;
        menu) shows 30 400 255 243 214 && shows 1150 600 224 48 46 && shows 600 770 255 190 114 ;;
        counting) shows 30 400 255 201 60 && shows 600 770 255 191 58 ;;
        # The first of the spots, which sit by the visible left edge.
        answered) shows "$(awk -v l="$(left_edge)" 'BEGIN { print l + 39 }')" 34 255 217 59 ;;
        wrong) shows "$(awk -v l="$(left_edge)" 'BEGIN { print l + 39 }')" 34 255 75 62 ;;
        bubbles) shows 680 270 223 241 251 && shows 780 270 223 241 251 ;;
        settings) shows 30 400 240 71 60 && shows 600 330 253 232 208 ;;
        sound_off) shows 900 450 76 183 71 ;;
    esac
}
# Waits until the screen looks like $1, for at most $2 seconds.
wait_for() {
    end=$(($(date +%s) + $2))
    while :; do
        alive "waiting for $1"
        capture "$1"
        looks_like "$1" && return 0
        [ "$(date +%s)" -ge "$end" ] && fail "the $1 screen did not show within $2 s"
        sleep 0.3
    done
}
click() {
    set -- $(to_window "$1" "$2")
    # (--sync would wait for a motion that never comes when the pointer is there already.)
    xdotool mousemove $((wx + $1)) $((wy + $2)) sleep 0.05 click 1
}
# Clicks X Y until the screen looks like $3 (a screen may still be busy at the first click),
# giving each click $4 seconds (default 4) to lead there.
click_for() {
    for _ in 1 2 3; do
        click "$1" "$2"
        end=$(($(date +%s) + ${4:-4}))
        while [ "$(date +%s)" -lt "$end" ]; do
            alive "waiting for $3"
            capture "$3"
            looks_like "$3" && return 0
            sleep 0.3
        done
    done
    fail "the $3 screen did not show after three clicks at $1 $2"
}
key() {
    xdotool windowactivate --sync "$wid" 2> /dev/null
    xdotool key "$1"
}

wait_for title 40
first_w=$ww first_h=$wh # the first window, in the display's shape
sleep 1.5 # the title's plates settle
click_for 558 162 menu # "Maths"
sleep 1.5
click_for 310 450 counting # the first card: Counting; the others are closed
sleep 4 # the jugglers throw, the balls stop, the number board rises
answered=""
n=0
presses=0
while [ "$n" -le 10 ] && [ -z "$answered" ] && [ "$presses" -lt 30 ]; do
    presses=$((presses + 1))
    click $((123 + 94 * n)) 745
    # A wrong answer turns the spots red for a moment and holds the keys until they are back.
    red=0
    for _ in $(seq 12); do
        sleep 0.25
        capture "key$n"
        if looks_like answered; then
            answered=$n
        elif looks_like wrong; then
            red=1
            continue
        elif [ "$red" -eq 0 ] && [ "$_" -lt 4 ]; then
            continue
        fi
        break
    done
    [ "$red" -eq 1 ] && n=$((n + 1)) # else the key came too early: press it again
    [ "$red" -eq 0 ] && [ -z "$answered" ] && alive "at key $n"
done
[ -n "$answered" ] || fail "no number key answered the task"
echo "real window ($renderer): the task took the answer $answered"
sleep 1.5
key Escape # the guide comes with her bubbles
wait_for bubbles 8
click_for 720 232 menu # her back bubble: to the menu
sleep 1.5
key Escape
wait_for bubbles 8
click_for 720 232 title 8 # and to the title
sleep 1.5
click_for 1050 747 settings # the settings stone
sleep 1
click_for 900 470 sound_off # sound effects off

# Full screen draws the art scaled up (1.35 pixels a unit at 1920x1080) through the same screens.
resized() { # WIDTH HEIGHT NAME
    for _ in $(seq 20); do
        sleep 0.3
        capture "$3"
        [ "$ww" -eq "$1" ] && [ "$wh" -eq "$2" ] && sleep 0.5 && capture "$3" && return 0
    done
    fail "F11 left a window of ${ww}x$wh, not ${1}x$2"
}
# Is window pixel X Y of the last capture drawn (not the black beyond the visible area)?
drawn() {
    c=$(convert "$shot" -format "%[fx:int(255*(p{$1,$2}.r+p{$1,$2}.g+p{$1,$2}.b))]" info:)
    [ "$c" -gt 60 ]
}
# The first full-screen frame draws everything anew at the new size, which takes a moment.
key F11
resized "${screen%x*}" "${screen#*x}" fullscreen
wait_for settings 10
# The visible area has the display's shape: the stage reaches both edges of a 16:9 screen.
for y in $((wh / 4)) $((wh / 2)) $((wh * 3 / 4)); do
    drawn 0 "$y" && drawn $((ww - 1)) "$y" || fail "full screen leaves bars at the edges (row $y)"
done
key F11
resized "$first_w" "$first_h" windowed
wait_for settings 10
alive "after full screen"

# OpenGL on the CPU is asked about in a child process: its rasteriser's code generator must not
# stay in the game's memory when the game then draws on the software path.
if [ "$renderer" = default ] && grep -q "OpenGL draws on the CPU" "$log"; then
    ! grep -q 'libLLVM' "/proc/$pid/maps" || fail "the CPU rasteriser was loaded into the game"
fi

sleep 1.5 # the save is written a second after the last change
kill -TERM "$pid"
wait "$pid"
rc=$?
[ "$rc" -eq 0 ] || fail "the game ended with $rc after a quit request"
save="$work/save/progress.json"
[ -f "$save" ] || fail "no save was written"
tr -d ' \n' < "$save" | grep -q '"soundOn":false' || fail "the save lacks the sound choice"
tr -d ' \n' < "$save" | grep -q '"language":"en"' || fail "the save lacks the player's language"
echo "real window ($renderer): $(grep -m1 "renderer" "$log")"
echo "real window ($renderer): title, menu, Counting, back, settings and full screen all right"
