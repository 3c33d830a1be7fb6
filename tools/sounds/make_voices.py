#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Speaks the guide's lines of voices.tsv into OUT_DIR/<key>.ogg (German) and
OUT_DIR/<key>_en.ogg (English).

    make_voices.py PICO_DIR OUT_DIR [KEY ...]     (PICO_DIR as made by fetch_pico.sh)

The engines and their settings were chosen by measurement (MEASUREMENTS.md): German with
SVOX Pico de-DE, a little slower and higher than its default; English with Festival's US
HTS voice, a little slower than its default."""

import csv
import os
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

import engines
import soundlib

HERE = os.path.dirname(os.path.abspath(__file__))

GERMAN = {"speed": 90, "pitch": 110, "volume": 35}
ENGLISH_RATE = 0.9


def load_lines(path=os.path.join(HERE, "voices.tsv")):
    with open(path, encoding="utf-8", newline="") as f:
        rows = list(csv.DictReader(f, delimiter="\t", quoting=csv.QUOTE_NONE))
    keys = [r["key"] for r in rows]
    problems = [k for k in keys if not k.startswith("varod")]
    problems += [k for k in set(keys) if keys.count(k) > 1]
    problems += [r["key"] for r in rows if not (r.get("de") or "").strip()
                 or not (r.get("en") or "").strip()]
    if problems:
        sys.exit(f"voices.tsv: bad or repeated keys, or a missing text: {sorted(set(problems))}")
    return rows


def main():
    pico_dir, out_dir = sys.argv[1], sys.argv[2]
    wanted = set(sys.argv[3:])
    rows = [r for r in load_lines() if not wanted or r["key"] in wanted]
    os.makedirs(out_dir, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        de = [(os.path.join(tmp, r["key"] + ".wav"), engines.spoken(r["de"], "de")) for r in rows]
        en = [(os.path.join(tmp, r["key"] + "_en.wav"), engines.spoken(r["en"], "en"))
              for r in rows]
        engines.pico(de, "de-DE", pico_dir, **GERMAN)
        with ThreadPoolExecutor(8) as pool:
            list(pool.map(lambda job: engines.festival([job], ENGLISH_RATE), en))
            jobs = [(wav, os.path.join(out_dir, os.path.basename(wav)[:-4] + ".ogg"))
                    for wav, _ in de + en]
            list(pool.map(lambda j: soundlib.finish(j[0], j[1], "voice"), jobs))
    for r in rows:
        print("spoke", r["key"])


if __name__ == "__main__":
    main()
