#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The real game in a real window on a private X server (Xvfb + openbox, Mesa llvmpipe), full
# screen at 1280x800 (or NUMBOLO_BENCH_SCREEN, e.g. 1920x1080), driven by xdotool along title, exercise menu, first exercise, title, game
# menu, first game: prints the CPU share of each waiting screen (over 5 s) and the resident
# memory at 10 s and after that route. RENDERER: default (llvmpipe), software
# (SDL_RENDER_DRIVER=software: SDL still shows the window surface through an llvmpipe texture
# on X11), software-xshm (also SDL_FRAMEBUFFER_ACCELERATION=0: the surface goes to X as it is,
# the path of a machine without GPU driver), opengl (SDL_RENDER_DRIVER=opengl: the kept texture
# presented through llvmpipe), floor (not the game: bench/floor_window.cpp, a plain full-screen
# SDL window presenting one 2048x2048 texture, for its CPU share and memory). Measures only.
#   sh bench/window_baseline.sh BUILD_DIR [default|software|software-xshm|opengl|floor]
# Each waiting screen also gives its minor page faults a second. NUMBOLO_BENCH_SCREEN picks
# another screen size (WIDTHxHEIGHT, default 1280x800); NUMBOLO_BENCH_TUNABLES is passed to the
# game as GLIBC_TUNABLES, to try allocator bounds without a rebuild.
set -eu
build=${1:?usage: window_baseline.sh BUILD_DIR [default|software|software-xshm|opengl|floor]}
renderer=${2:-default}
screen=${NUMBOLO_BENCH_SCREEN:-1280x800}
display=:${NUMBOLO_BENCH_DISPLAY:-71}
data=$(mktemp -d)
shots=${NUMBOLO_SHOTS:-$data}

width=${screen%x*} height=${screen#*x}
Xvfb "$display" -screen 0 "${screen}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
DISPLAY=$display openbox >/dev/null 2>&1 &
wm=$!
sleep 1
cleanup() {
    kill "$game" "$wm" "$xvfb" 2>/dev/null || true
    rm -rf "$data"
}
game=
trap cleanup EXIT

case $renderer in
    software) export SDL_RENDER_DRIVER=software ;;
    software-xshm) export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 ;;
    opengl) export SDL_RENDER_DRIVER=opengl ;;
esac
program=$build/numbolo
[ "$renderer" = floor ] && program=$build/bench/numbolo_floor_window
[ -n "${NUMBOLO_BENCH_TUNABLES:-}" ] && export GLIBC_TUNABLES=$NUMBOLO_BENCH_TUNABLES
start=$(date +%s.%N)
DISPLAY=$display LANG=de_DE.UTF-8 SDL_AUDIODRIVER=dummy NUMBOLO_DATA_DIR=$data/save \
    "$program" >/dev/null 2>&1 &
game=$!

ticks() { awk '{ print $14 + $15 }' "/proc/$game/stat"; }
faults() { awk '{ print $10 }' "/proc/$game/stat"; }
rss() { awk '/VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$game/status"; }
at() {  # waits until S seconds after the start
    now=$(date +%s.%N)
    pause=$(echo "$1 - ($now - $start)" | bc)
    case $pause in -*) ;; *) sleep "$pause" ;; esac
}
cpu() {  # the share of one core over 5 s on the screen named $1
    t0=$(ticks) f0=$(faults)
    sleep 5
    t1=$(ticks) f1=$(faults)
    echo "$1: $(echo "scale=1; ($t1 - $t0) * 100 / $(getconf CLK_TCK) / 5" | bc) % CPU," \
        "$(((f1 - f0) / 5)) faults/s"
    DISPLAY=$display import -window root "$shots/window_${renderer}_$1.png" 2>/dev/null || true
}
# Content units to the full-screen window: the 1200x800 content scaled to fit and centred.
click() {
    set -- $(awk -v x="$1" -v y="$2" -v w="${screen%x*}" -v h="${screen#*x}" 'BEGIN {
        s = w / 1200; if (h / 800 < s) s = h / 800
        printf "%d %d", (w - 1200 * s) / 2 + x * s, (h - 800 * s) / 2 + y * s }')
    DISPLAY=$display xdotool mousemove "$1" "$2" click 1
}
key() { DISPLAY=$display xdotool key "$1"; }

if [ "$renderer" = floor ]; then
    at 10
    echo "floor at $screen: RSS at 10 s: $(rss) MiB"
    cpu floor
    exit 0
fi
sleep 2
key F11
at 10
echo "renderer $renderer at $screen: RSS at 10 s: $(rss) MiB"
cpu title
click 558 162 && sleep 3 && cpu menu1
click 310 494 && sleep 6 && cpu exercise1
key Escape && sleep 1.5 && click 720 232 && sleep 3
key Escape && sleep 1.5 && click 720 232 && sleep 6
click 1030 236 && sleep 3 && cpu menu2
click 310 478 && sleep 8 && cpu game1
echo "renderer $renderer: RSS after title, menus, one exercise and one game: $(rss) MiB"
