# SPDX-License-Identifier: GPL-3.0-or-later
"""Speech engines for the guide's voice lines. Each engine turns a batch of (output WAV, text)
jobs into raw WAV files; the finishing (trim, loudness, encoding) is soundlib.finish.

Engines: espeak-ng (Debian espeak-ng), Festival with the US HTS voice (festival,
festvox-us-slt-hts), SVOX Pico (node, npm @echogarden/svoxpico-wasm, language files from
libttspico-data; see fetch_pico.sh)."""

import os
import re
import subprocess
import tempfile

from soundlib import run

HERE = os.path.dirname(os.path.abspath(__file__))

# How the engines should say words that they would read wrongly. Only the spoken text is
# changed; voices.tsv keeps the words as written.
SAY_AS = {
    # German reads a "V" as "F"; the guide's name is said with a soft "W" in both languages.
    "de": [(r"\bVarod\b", "Warod"), (r"\bOK\b", "okay")],
    "en": [(r"\bOK\b", "okay")],
}


def spoken(text, lang):
    for pattern, repl in SAY_AS[lang]:
        text = re.sub(pattern, repl, text)
    return text


def espeak(jobs, voice, speed=150, pitch=50):
    for out, text in jobs:
        run(["espeak-ng", "-v", voice, "-s", str(speed), "-p", str(pitch), "-w", out, text])


def festival(jobs, rate=1.0):
    """Festival's US female HTS voice; rate is hts_engine's speed factor (-r): below 1 is slower."""
    voice = "(voice_cmu_us_slt_arctic_hts)"
    slower = f'(set! hts_engine_params (append hts_engine_params (list (list "-r" {rate}))))'
    with tempfile.TemporaryDirectory() as tmp:
        for i, (out, text) in enumerate(jobs):
            txt = os.path.join(tmp, f"{i}.txt")
            with open(txt, "w", encoding="utf-8") as f:
                f.write(text + "\n")
            run(["text2wave", "-eval", voice, "-eval", slower, "-o", out, txt])


def _pico_escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;")


def pico(jobs, lang, pico_dir, speed=100, pitch=100, volume=35):
    """SVOX Pico; lang is de-DE, en-US or en-GB. Volume 35 keeps the engine from clipping."""
    with tempfile.TemporaryDirectory() as tmp:
        listing = os.path.join(tmp, "jobs.tsv")
        with open(listing, "w", encoding="utf-8") as f:
            for out, text in jobs:
                body = _pico_escape(text)
                f.write(f"{out}\t{lang}\t<speed level='{speed}'><pitch level='{pitch}'>"
                        f"<volume level='{volume}'>{body}</volume></pitch></speed>\n")
        run(["node", os.path.join(HERE, "pico_say.mjs"),
             os.path.join(pico_dir, "engine", "svoxpico.js"), os.path.join(pico_dir, "lang"),
             listing])
