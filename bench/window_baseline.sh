#!/bin/sh
# The real game in a real window on a private X server (Xvfb + openbox, Mesa llvmpipe), full
# screen at 1280x800, driven by xdotool along title, exercise menu, first exercise, title, game
# menu, first game: prints the CPU share of each waiting screen (over 5 s) and the resident
# memory at 10 s and after that route. RENDERER: default (llvmpipe), software
# (SDL_RENDER_DRIVER=software: SDL still shows the window surface through an llvmpipe texture
# on X11), software-xshm (also SDL_FRAMEBUFFER_ACCELERATION=0: the surface goes to X as it is,
# the path of a machine without GPU driver). Measures only.
# Each waiting screen also gives its minor page faults a second. NUMBOLO_BENCH_SCREEN picks
# another screen size (WIDTHxHEIGHT, default 1280x800).
#   sh bench/window_baseline.sh BUILD_DIR [default|software|software-xshm]
set -eu
build=${1:?usage: window_baseline.sh BUILD_DIR [default|software|software-xshm]}
renderer=${2:-default}
display=:${NUMBOLO_BENCH_DISPLAY:-71}
data=$(mktemp -d)
shots=${NUMBOLO_SHOTS:-$data}

screen=${NUMBOLO_BENCH_SCREEN:-1280x800}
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
esac
start=$(date +%s.%N)
DISPLAY=$display LANG=de_DE.UTF-8 SDL_AUDIODRIVER=dummy NUMBOLO_DATA_DIR=$data/save \
    "$build/numbolo" >/dev/null 2>&1 &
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
    set -- $(echo "s = $width / 1200; if ($height / 800 < s) s = $height / 800;
        scale = 0; ($width - 1200 * s) / 2 + $1 * s; ($height - 800 * s) / 2 + $2 * s" |
        bc -l | sed 's/\..*//')
    DISPLAY=$display xdotool mousemove "$1" "$2" click 1
}
key() { DISPLAY=$display xdotool key "$1"; }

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
