#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Compares the speech engines on the guide's own lines (voices.tsv) and prints Markdown tables.

English: word error rate of the pocketsphinx recogniser on the finished Ogg files (after trim,
loudness and encoding, as the game would play them). German: no German recogniser is packaged,
so signal figures stand in for listening: raw peak and clipping, loudness, speaking rate and the
longest pause inside a line.

    compare_engines.py PICO_DIR WORK_DIR      (PICO_DIR as made by fetch_pico.sh)
"""

import csv
import os
import sys
from concurrent.futures import ThreadPoolExecutor

import engines
import soundlib
import wer

HERE = os.path.dirname(os.path.abspath(__file__))


def load_lines():
    with open(os.path.join(HERE, "voices.tsv"), encoding="utf-8") as f:
        return [row for row in csv.DictReader(f, delimiter="\t")]


def candidates(pico_dir):
    en = [
        ("espeak-ng en-us+f3", lambda j: engines.espeak(j, "en-us+f3")),
        ("espeak-ng en-gb (default)", lambda j: engines.espeak(j, "en-gb")),
        ("Festival slt HTS, normal rate", lambda j: engines.festival(j, 1.0)),
        ("Festival slt HTS, slower (hts -r 0.9)", lambda j: engines.festival(j, 0.9)),
        ("Festival slt HTS, faster (hts -r 1.1)", lambda j: engines.festival(j, 1.1)),
        ("Pico en-US 100/100", lambda j: engines.pico(j, "en-US", pico_dir)),
        ("Pico en-US speed 90, pitch 110", lambda j: engines.pico(j, "en-US", pico_dir, 90, 110)),
        ("Pico en-GB 100/100", lambda j: engines.pico(j, "en-GB", pico_dir)),
    ]
    de = [
        ("espeak-ng de+f3", lambda j: engines.espeak(j, "de+f3")),
        ("Pico de-DE 100/100", lambda j: engines.pico(j, "de-DE", pico_dir)),
        ("Pico de-DE speed 90, pitch 110", lambda j: engines.pico(j, "de-DE", pico_dir, 90, 110)),
    ]
    return en, de


def synth_and_finish(work, tag, make, texts, lang):
    folder = os.path.join(work, tag.replace(" ", "_").replace(",", "").replace("/", "-"))
    os.makedirs(folder, exist_ok=True)
    raw = [(os.path.join(folder, f"{i:02d}.wav"), engines.spoken(t, lang))
           for i, t in enumerate(texts)]
    make(raw)
    oggs = [os.path.join(folder, f"{i:02d}.ogg") for i in range(len(texts))]
    with ThreadPoolExecutor(8) as pool:
        list(pool.map(lambda p: soundlib.finish(p[0], p[1], "voice"),
                      [(w, o) for (w, _), o in zip(raw, oggs)]))
    return [w for w, _ in raw], oggs


def signal_row(raws, oggs, texts):
    raw_stats = [soundlib.stats(w) for w in raws]
    fin = [soundlib.stats(o) for o in oggs]
    dur = sum(s["duration"] for s in fin)
    chars = sum(len(t.replace(" ", "")) for t in texts)
    return {
        "raw_peak": max(s["peak_db"] for s in raw_stats),
        "clipped": sum(1 for s in raw_stats if s["clipped"]),
        "loud": [soundlib.loudness(o) for o in oggs],
        "dur": dur,
        "cps": chars / dur,
        "pause": max(soundlib.longest_silence(o) for o in oggs),
    }


def main():
    pico_dir, work = sys.argv[1], sys.argv[2]
    lines = load_lines()
    en_texts = [r["en"] for r in lines]
    de_texts = [r["de"] for r in lines]
    en, de = candidates(pico_dir)
    n_words = sum(1 for t in en_texts for w in wer.words(t) if w not in wer.FREE_WORDS)

    print(f"English: {len(en_texts)} lines, {n_words} scored words.\n")
    print("| engine, settings | WER | total s | chars/s | raw peak dBFS | raw lines at full scale "
          "| longest pause s |")
    print("|---|---|---|---|---|---|---|")
    details = []
    for tag, make in en:
        raws, oggs = synth_and_finish(work, tag, make, en_texts, "en")
        err, total, heard = wer.score(list(zip(oggs, en_texts)))
        s = signal_row(raws, oggs, en_texts)
        print(f"| {tag} | {100.0 * err / total:.1f} % | {s['dur']:.1f} | {s['cps']:.1f} "
              f"| {s['raw_peak']:.1f} | {s['clipped']} | {s['pause']:.2f} |")
        details.append((tag, heard))
    print("\nGerman: listen-proxy on the same lines.\n")
    print("| engine, settings | total s | chars/s | raw peak dBFS | raw lines at full scale "
          "| loudness after finishing, LUFS (min..max) | longest pause s |")
    print("|---|---|---|---|---|---|---|")
    for tag, make in de:
        raws, oggs = synth_and_finish(work, "de " + tag, make, de_texts, "de")
        s = signal_row(raws, oggs, de_texts)
        print(f"| {tag} | {s['dur']:.1f} | {s['cps']:.1f} | {s['raw_peak']:.1f} "
              f"| {s['clipped']} | {min(s['loud']):.1f}..{max(s['loud']):.1f} "
              f"| {s['pause']:.2f} |")
    with open(os.path.join(work, "heard.txt"), "w", encoding="utf-8") as f:
        for tag, heard in details:
            f.write(f"== {tag}\n")
            for ref, hyp in heard:
                f.write(f"  said:  {ref}\n  heard: {hyp}\n")


if __name__ == "__main__":
    main()
