# SPDX-License-Identifier: GPL-3.0-or-later
"""Word error rate of English speech files, judged by the pocketsphinx recogniser (Debian
pocketsphinx-en-us model, python3-pocketsphinx; run with /usr/bin/python3).

The guide's name is no English word and is missing from the recogniser's dictionary, so no
engine can win it: a reference word "varod" may match any one heard word or nothing, free."""

import re
import subprocess

from pocketsphinx import Decoder

MODEL = "/usr/share/pocketsphinx/model/en-us"
FREE_WORDS = {"varod"}

_decoder = None


def _get_decoder():
    global _decoder
    if _decoder is None:
        config = Decoder.default_config()
        config.set_string("-hmm", f"{MODEL}/en-us")
        config.set_string("-lm", f"{MODEL}/en-us.lm.bin")
        config.set_string("-dict", f"{MODEL}/cmudict-en-us.dict")
        config.set_string("-logfn", "/dev/null")
        _decoder = Decoder(config)
    return _decoder


def words(text):
    text = text.lower().replace("-", " ")
    return re.findall(r"[a-z']+", text)


def recognise(path):
    """What the recogniser hears in an audio file (any format ffmpeg reads)."""
    raw = subprocess.run(["ffmpeg", "-nostdin", "-loglevel", "error", "-i", path, "-ac", "1",
                          "-ar", "16000", "-f", "s16le", "-"], stdin=subprocess.DEVNULL,
                         capture_output=True, check=True).stdout
    d = _get_decoder()
    d.start_utt()
    d.process_raw(raw, False, True)
    d.end_utt()
    hyp = d.hyp()
    return hyp.hypstr if hyp else ""


def errors(ref, hyp):
    """Edit distance between word lists, with the free words of the reference costing nothing."""
    prev = list(range(len(hyp) + 1))
    for i, r in enumerate(ref, 1):
        free = r in FREE_WORDS
        cur = [prev[0] + (0 if free else 1)]
        for j, h in enumerate(hyp, 1):
            sub = prev[j - 1] + (0 if (free or r == h) else 1)
            cur.append(min(sub, prev[j] + (0 if free else 1), cur[j - 1] + 1))
        prev = cur
    return prev[-1]


def score(pairs):
    """pairs: (audio path, reference text). Returns (errors, reference words, [(ref, heard)])."""
    total_err = total_words = 0
    heard = []
    for path, text in pairs:
        ref = words(text)
        hyp_text = recognise(path)
        total_err += errors(ref, words(hyp_text))
        total_words += sum(1 for w in ref if w not in FREE_WORDS)
        heard.append((text, hyp_text))
    return total_err, total_words, heard
