#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# An install moved to a prefix other than the configured one starts and runs; with its files
# broken or gone (an emptied picture, a cut title level, no folder) it refuses to start, says why
# and exits non-zero.
# usage: relocated_install.sh BUILD_DIR WORK_DIR CONFIGURED_DATA_DIR
set -u
build=$1 work=$2 configured=$3
fail() { echo "relocated install: $*"; [ -f "$work/out.log" ] && cat "$work/out.log"; exit 1; }
rm -rf "$work" && mkdir -p "$work"
cmake --install "$build" --prefix "$work/prefix" > "$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "cmake --install failed"; }
game="$work/prefix/bin/numbolo"
# The game runs until stopped; still running after a few seconds means it started.
start() {
    NUMBOLO_DATA_DIR="$work/data" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        timeout "$1" "$game" > "$work/out.log" 2>&1
}

start 4; rc=$?
[ "$rc" -eq 124 ] || fail "the installed game ended with $rc instead of running"

# A picture emptied in the install: named in the refusal, exit 1.
picture="$work/prefix/share/numbolo/images/globalsheet.png"
[ -s "$picture" ] || fail "no $picture to empty"
cp "$picture" "$work/picture.png" && : > "$picture"
start 20; rc=$?
[ "$rc" -eq 1 ] || fail "an empty picture gave $rc, not a refusal with 1"
grep -q "globalsheet.png is empty" "$work/out.log" || fail "the refusal does not name the picture"
cp "$work/picture.png" "$picture"

scene0="$work/prefix/share/numbolo/scenes/scene0.json"
head -c 300 "$scene0" > "$work/part" && mv "$work/part" "$scene0"
start 20; rc=$?
[ "$rc" -ne 0 ] && [ "$rc" -ne 124 ] || fail "a damaged title level gave $rc, not a refusal"
grep -q "scene0.json is damaged" "$work/out.log" || fail "the refusal does not name the title level"

if [ -d "$configured" ]; then
    echo "skipped the missing folder: $configured exists on this machine"
    exit 0
fi
rm -rf "$work/prefix/share/numbolo"
start 20; rc=$?
[ "$rc" -ne 0 ] && [ "$rc" -ne 124 ] || fail "missing game files gave $rc, not a refusal"
grep -q "no folder of game files" "$work/out.log" || fail "the refusal does not say what is missing"
echo "relocated install: starts; refuses an empty picture, a damaged title level and a missing folder"
