#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks assets/sounds: every sound the game loads is there (the guide's voices in German and
English), nothing else is, every file decodes fully as mono 22050 Hz Ogg Vorbis, and every one
ends in a fade and trailing silence (so no channel stops on a click). Prints a
Markdown table of durations, peaks and loudness; with --update it also writes that table into
MEASUREMENTS.md between its "durations" markers.

    check_sounds.py SOUND_DIR [--update]"""

import os
import re
import subprocess
import sys

import soundlib

HERE = os.path.dirname(os.path.abspath(__file__))

VOICES = ["varod_hello", "varod_menu", "varod_menu_game", "varod_count", "varod_ordering",
          "varod_compare", "varod_box", "varod_frog", "varod_lion", "varod_rabbit",
          "varod_frog1", "varod_game_juggler", "varod_fly", "varod_basket", "varod_hat_game",
          "varod_box_game", "varod_title", "varod_title1", "varod_profile"]
OTHERS = ["titlesong", "kids_cheer", "fail", "swing", "magic_chime_01", "chimes", "error",
          "slide_and_boing", "slide", "plop", "jump", "collide", "frog", "chimes1", "shaking",
          "sealion", "falling", "lion_roa", "slide_bongs", "swish_sound"]


def expected():
    return [v + s for v in VOICES for s in ("", "_en")] + OTHERS


def check(folder):
    names = expected()
    present = {f[:-4] for f in os.listdir(folder) if f.endswith(".ogg")}
    problems = [f"missing: {n}.ogg" for n in names if n not in present]
    problems += [f"not used by the game: {n}.ogg" for n in sorted(present - set(names))]
    rows = []
    for n in names:
        path = os.path.join(folder, n + ".ogg")
        if n not in present:
            continue
        dec = subprocess.run(["oggdec", "-Q", "-o", "/dev/null", path],
                             stdin=subprocess.DEVNULL, capture_output=True)
        info = soundlib.run(["soxi", path])
        if dec.returncode != 0:
            problems.append(f"does not decode: {n}.ogg")
            continue
        if not re.search(r"Channels\s*:\s*1\b", info) or \
                not re.search(r"Sample Rate\s*:\s*22050\b", info):
            problems.append(f"not mono 22050 Hz: {n}.ogg")
        tail = soundlib.tail_problem(path)
        if tail:
            problems.append(f"{n}.ogg {tail} (tools/sounds/finish_tails.py mends it)")
        s = soundlib.stats(path)
        rows.append((n, s["duration"], s["peak_db"], soundlib.loudness(path),
                     os.path.getsize(path)))
    return rows, problems


def table(rows):
    lines = ["| file | seconds | peak dBFS | loudness LUFS | bytes |", "|---|---|---|---|---|"]
    lines += [f"| {n}.ogg | {d:.2f} | {p:.1f} | {lu:.1f} | {b} |" for n, d, p, lu, b in rows]
    return "\n".join(lines)


def main():
    folder = sys.argv[1]
    rows, problems = check(folder)
    text = table(rows)
    print(text)
    if "--update" in sys.argv:
        path = os.path.join(HERE, "MEASUREMENTS.md")
        with open(path, encoding="utf-8") as f:
            doc = f.read()
        doc = re.sub(r"(<!-- durations -->\n).*?(<!-- /durations -->)",
                     lambda m: m.group(1) + text + "\n" + m.group(2), doc, flags=re.S)
        with open(path, "w", encoding="utf-8") as f:
            f.write(doc)
    for p in problems:
        print("PROBLEM:", p, file=sys.stderr)
    print(f"{len(rows)} files decode; {len(problems)} problems", file=sys.stderr)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
