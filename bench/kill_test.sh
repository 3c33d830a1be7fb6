#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Kills the saving game with SIGKILL at random moments, TRIALS times (default 300), each trial
# starting from the save the last kill left. After every kill: the file must be a whole tree
# that needs no mend (else "corrupt"), and hold every score the game reported stored before it
# died (else "lost"). Prints the figures; exits non-zero on any corrupt file or loss.
# Usage: bench/kill_test.sh [TRIALS]
set -eu
cd "$(dirname "$0")/.."
trials=${1:-300}
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNUMBOLO_SANITIZE=ON >/dev/null
cmake --build build/test -j 6 --target kill_target >/dev/null
target=build/test/bench/kill_target
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
stored=0 kills=0 midwrite=0 corrupt=0 lost=0 writes=0
i=0
while [ $i -lt "$trials" ]; do
    i=$((i + 1))
    "$target" "$dir/save" >"$dir/out" 2>"$dir/err" &
    pid=$!
    # 50 to 1500 ms: the first trials die during start-up, the rest at any point of saving.
    ms=$(( (50 + $(od -An -N2 -tu2 /dev/urandom) % 1450) ))
    sleep "$(printf '%d.%03d' $((ms / 1000)) $((ms % 1000)))"
    if kill -KILL "$pid" 2>/dev/null; then kills=$((kills + 1)); fi
    wait "$pid" 2>/dev/null || true
    # A temporary file left behind: the kill came while a write was under way.
    if [ -e "$dir/save/progress.json.tmp" ]; then
        midwrite=$((midwrite + 1))
        rm -f "$dir/save/progress.json.tmp"
    fi
    last=$(grep '^stored ' "$dir/out" | tail -n 1 | cut -d' ' -f2)
    writes=$((writes + $(grep -c '^stored ' "$dir/out" || true)))
    [ -n "$last" ] && stored=$last
    if [ ! -e "$dir/save/progress.json" ]; then
        if [ "$stored" -gt 0 ]; then
            lost=$((lost + 1))
            echo "trial $i: reported $stored stored, the file is gone" >&2
            stored=0
        fi
        continue
    fi
    if score=$("$target" check "$dir/save" "$stored"); then
        :
    elif [ "$score" = corrupt ]; then
        corrupt=$((corrupt + 1))
        echo "trial $i: corrupt file" >&2
        cp "$dir/save/progress.json" "build/test/kill-corrupt-$i.json" 2>/dev/null || true
        rm -rf "$dir/save"
        stored=0
    else
        lost=$((lost + 1))
        echo "trial $i: reported $stored stored, file holds $score" >&2
        stored=$score
    fi
done
echo "trials $trials, kills $kills, kills with a write under way $midwrite," \
    "writes reported $writes, corrupt files $corrupt, losses $lost"
[ "$corrupt" -eq 0 ] && [ "$lost" -eq 0 ]
