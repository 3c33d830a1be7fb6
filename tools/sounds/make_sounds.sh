#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Regenerates every sound of the game into assets/sounds/: the guide's voices (German and
# "_en" English) from voices.tsv, the effects and the title song, then checks them all.
# A maintainer's step, never part of the build: the .ogg files are committed.
#
#   tools/sounds/make_sounds.sh             everything
#   tools/sounds/make_sounds.sh effects     effects and title song only (no speech engines)
#   tools/sounds/make_sounds.sh voices      voices only
#   tools/sounds/make_sounds.sh compare     measure the speech engines (prints Markdown)
#
# Needs the Debian packages sox, vorbis-tools, ffmpeg, nodejs, npm, festival,
# festvox-us-slt-hts, espeak-ng (compare only), pocketsphinx, python3-pocketsphinx,
# pocketsphinx-en-us (compare only). The SVOX Pico engine and its language files are fetched
# into $NUMBOLO_SOUND_WORK (default: a folder under /tmp) by fetch_pico.sh.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$(cd "$here/../.." && pwd)/assets/sounds
work=${NUMBOLO_SOUND_WORK:-/tmp/numbolo-sound-work}
py=/usr/bin/python3
export PYTHONDONTWRITEBYTECODE=1
what=${1:-all}

mkdir -p "$out" "$work"
case "$what" in
all | voices | compare) "$here/fetch_pico.sh" "$work/pico" ;;
esac

case "$what" in
all)
    "$py" "$here/make_voices.py" "$work/pico" "$out"
    "$py" "$here/make_effects.py" "$out"
    "$py" "$here/check_sounds.py" "$out" --update >/dev/null
    ;;
voices) "$py" "$here/make_voices.py" "$work/pico" "$out" ;;
effects) "$py" "$here/make_effects.py" "$out" ;;
compare)
    rm -rf "$work/compare"
    mkdir -p "$work/compare"
    "$py" "$here/compare_engines.py" "$work/pico" "$work/compare"
    echo "(what the recogniser heard: $work/compare/heard.txt)"
    ;;
*)
    echo "usage: $0 [all|voices|effects|compare]" >&2
    exit 2
    ;;
esac
