#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Two copies of the real game on one save folder: the second says that the game is already
# running and ends with 0 without touching the folder; once the first is killed, its lock does not
# keep the next copy out.
# usage: single_copy.sh GAME WORK_DIR
set -u
game=$1 work=$2
first=""
fail() {
    echo "single copy: $*"
    [ -n "$first" ] && kill -KILL "$first" 2> /dev/null
    for f in "$work"/*.log; do echo "--- $f"; cat "$f"; done
    exit 1
}
rm -rf "$work" && mkdir -p "$work/data"
# No display: the message box fails quietly instead of waiting for a click.
set -- env -u DISPLAY NUMBOLO_DATA_DIR="$work/data" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# A plain command in the background: env becomes the game, so this is the game's pid.
"$@" "$game" > "$work/first.log" 2>&1 &
first=$!
# The first copy has started once its defaults are saved (a second after start-up).
for _ in $(seq 100); do [ -f "$work/data/progress.json" ] && break; sleep 0.2; done
[ -f "$work/data/progress.json" ] || fail "the first copy never saved"
snapshot() { (cd "$work/data" && ls -la --time-style=full-iso . | grep -v ' \.\.$' && cat progress.json); }
# The title stores the players' languages a little later: wait until the folder stands still.
snapshot > "$work/before.txt"
for _ in $(seq 30); do
    sleep 2
    snapshot > "$work/now.txt"
    cmp -s "$work/before.txt" "$work/now.txt" && break
    mv "$work/now.txt" "$work/before.txt"
done

"$@" timeout 20 "$game" > "$work/second.log" 2>&1
rc=$?
[ "$rc" -eq 0 ] || fail "the second copy ended with $rc, not 0"
grep -q "already running" "$work/second.log" || fail "the second copy did not say why it ended"
snapshot > "$work/after.txt"
cmp -s "$work/before.txt" "$work/after.txt" || fail "the second copy changed the save folder"
kill -0 "$first" 2> /dev/null || fail "the first copy ended"

# A killed owner leaves its lock file behind; the kernel has let go of the lock itself.
kill -KILL "$first"
wait "$first" 2> /dev/null
[ -f "$work/data/numbolo.lock" ] || fail "no lock file was left to test with"
"$@" timeout 4 "$game" > "$work/third.log" 2>&1
rc=$?
[ "$rc" -eq 124 ] || fail "after the first copy was killed the next ended with $rc instead of running"
echo "single copy: the second copy ends with 0 and writes nothing; a killed copy's lock is free"
