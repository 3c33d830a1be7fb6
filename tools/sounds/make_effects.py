#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Synthesises the game's effects and its title song into assets/sounds/*.ogg.

    make_effects.py OUT_DIR [NAME ...]     (no names: all of them)

Every sound is made from tones and seeded noise (synth.py), then finished like the voices
(soundlib.finish: mono, 22050 Hz, loudness target, peak cap, fixed-serial Ogg Vorbis)."""

import math
import os
import sys
import tempfile
from concurrent.futures import ProcessPoolExecutor

import soundlib
from synth import (BELL, REED, SINE, SOFT_SAW, SOFT_SQUARE, TRIANGLE, bandpass, glide,
                   lowpass, mix, noise, normalise, note_freq as nf, shape, tone, write_wav)


def magic_chime_01():
    # A quick rising sparkle of bells: the sound of the guide's bubbles.
    notes = ["C6", "E6", "G6", "C7", "E7"]
    parts = [(0.055 * i, tone(nf(n), 0.75, BELL, attack=0.002, decay=0.22), 0.5)
             for i, n in enumerate(notes)]
    parts.append((0.22, tone(nf("G7"), 0.5, SINE, decay=0.12), 0.12))
    return mix(parts)


def chimes():
    # Two bright bells, up a fourth: a progress spot lights up.
    return mix([(0.0, tone(nf("G5"), 0.7, BELL, decay=0.25), 0.6),
                (0.12, tone(nf("C6"), 0.75, BELL, decay=0.3), 0.6)])


def chimes1():
    # A magic twinkle: a run down and up a pentatonic scale, as the box of stars opens.
    run = ["E7", "D7", "C7", "A6", "G6", "A6", "C7", "D7", "E7", "G7"]
    return mix([(0.045 * i, tone(nf(n), 0.45, BELL, attack=0.002, decay=0.12), 0.4)
                for i, n in enumerate(run)])


def error():
    # A soft, low "bom-bom" going down: not harsh, just "not this one".
    # Pitched high enough for a phone's small speaker.
    bom = lambda n, d: lowpass(tone(nf(n), d, SOFT_SQUARE, attack=0.01, decay=0.12), 1200.0)
    return mix([(0.0, bom("E4", 0.2), 0.8), (0.18, bom("C4", 0.28), 0.8)])


def _clap(seed):
    burst = noise(0.09, seed, attack=0.001, decay=0.018)
    return bandpass(burst, 1400.0, q=1.2)


def kids_cheer():
    # A bright rising fanfare over a little burst of clapping, ending on a held chord.
    brass = lambda n, d: lowpass(tone(nf(n), d, REED, attack=0.02, release=0.06,
                                      vibrato=(5.5, 0.08)), 3000.0)
    parts = [(0.00, brass("G4", 0.16), 0.4), (0.15, brass("C5", 0.16), 0.4),
             (0.30, brass("E5", 0.16), 0.4)]
    for n in ["C5", "E5", "G5", "C6"]:
        parts.append((0.45, shape(brass(n, 1.1), lambda x: 1.0 - 0.5 * x), 0.25))
    parts.append((0.45, tone(nf("C7"), 1.0, BELL, decay=0.4), 0.1))
    claps = [0.0, 0.15, 0.3, 0.45, 0.6, 0.7, 0.8, 0.9, 1.0, 1.08, 1.16, 1.24]
    for i, t in enumerate(claps):
        parts.append((t + 0.01 * (i % 3), _clap(100 + i), 0.9 if t < 0.5 else 0.6))
    return mix(parts)


def fail():
    # A gentle "oh no": two soft notes sliding down, like a kind sigh.
    voice = lambda a, b, d: lowpass(tone(glide(nf(a), nf(b), 1.5), d, SOFT_SAW, attack=0.03,
                                         release=0.12, vibrato=(5.0, 0.15)), 1500.0)
    return mix([(0.0, voice("A4", "G4", 0.35), 0.7), (0.38, voice("F4", "D4", 0.75), 0.7)])


def _slide_whistle(a, b, dur, gain=1.0):
    return tone(glide(a, b), dur, ((1, 1.0), (2, 0.08)), attack=0.02, release=0.05,
                vibrato=(7.0, 0.25), gain=gain)


def _boing(dur=0.55):
    # A spring: a low tone whose pitch wobbles fast and settles.
    wobble = lambda x: 220.0 * (1.0 + 0.35 * (1.0 - x) ** 2 * math.sin(60.0 * x))
    return tone(wobble, dur, TRIANGLE, attack=0.003, decay=0.2)


def slide_and_boing():
    return mix([(0.0, _slide_whistle(420.0, 1300.0, 0.42), 0.5), (0.4, _boing(), 0.9)])


def slide():
    return _slide_whistle(500.0, 1150.0, 0.45, 0.6)


def plop():
    # A drop into water: a quick downward pitch on a pure tone.
    return tone(glide(950.0, 260.0, 0.7), 0.11, SINE, attack=0.002, release=0.03)


def jump():
    return tone(glide(260.0, 760.0, 0.8), 0.26, SOFT_SQUARE, attack=0.004, release=0.06,
                decay=0.15)


def collide():
    # A soft, rubbery thump.
    body = tone(glide(320.0, 140.0), 0.18, TRIANGLE, attack=0.002, decay=0.05)
    hit = lowpass(noise(0.05, 7, attack=0.001, decay=0.01), 1800.0)
    return mix([(0.0, body, 1.0), (0.0, hit, 0.6)])


def _croak(dur, pitch, seed):
    # A buzzy low tone pulsed 30 times a second, through a throat-like band.
    buzz = tone(glide(pitch, pitch * 0.85), dur, SOFT_SAW, attack=0.01, release=0.04)
    pulse = lambda x: 0.55 + 0.45 * math.sin(2 * math.pi * 30.0 * x * dur)
    voiced = bandpass(shape(buzz, pulse), 700.0, q=1.5)
    breath = bandpass(noise(dur, seed, attack=0.01, release=0.04), 900.0, q=2.0)
    return mix([(0.0, voiced, 1.0), (0.0, breath, 0.15)])


def frog():
    return mix([(0.0, _croak(0.16, 170.0, 11), 1.0), (0.22, _croak(0.22, 150.0, 12), 1.0)])


def shaking():
    # A maraca shaken back and forth.
    parts = []
    for i in range(9):
        burst = bandpass(noise(0.07, 20 + i, attack=0.004, decay=0.02), 5200.0, q=1.0)
        parts.append((0.085 * i, burst, 0.6 if i % 2 else 1.0))
    return mix(parts)


def sealion():
    # Two friendly honks, "ark ark".
    def honk(d, seed):
        pitch = lambda x: 300.0 * (1.0 + 0.25 * math.sin(math.pi * x))
        voiced = bandpass(tone(pitch, d, REED, attack=0.015, release=0.05), 850.0, q=1.3)
        rasp = bandpass(noise(d, seed, attack=0.01, release=0.05), 1100.0, q=2.5)
        return mix([(0.0, voiced, 1.0), (0.0, rasp, 0.2)])
    return mix([(0.0, honk(0.2, 31), 1.0), (0.27, honk(0.26, 32), 1.0)])


def falling():
    # A cartoon fall: a whistle sliding down, then a soft bump.
    whistle = _slide_whistle(1250.0, 300.0, 0.8, 0.6)
    bump = tone(glide(260.0, 120.0), 0.18, TRIANGLE, decay=0.06)
    return mix([(0.0, whistle, 1.0), (0.78, bump, 0.9)])


def lion_roa():
    # A soft, friendly roar: a low growl that swells and fades, with a rounded tone.
    dur = 1.0
    growl_pitch = lambda x: 130.0 * (1.0 + 0.12 * math.sin(math.pi * x)) * \
        (1.0 + 0.04 * math.sin(2 * math.pi * 18.0 * x))
    voiced = tone(growl_pitch, dur, SOFT_SAW, attack=0.12, release=0.35)
    rough = shape(noise(dur, 41, attack=0.12, release=0.35),
                  lambda x: 0.6 + 0.4 * math.sin(2 * math.pi * 22.0 * x))
    opening = lambda x: 600.0 + 1800.0 * math.sin(math.pi * min(1.0, x * 1.2))
    body = mix([(0.0, voiced, 1.0), (0.0, bandpass(rough, 500.0, q=1.0), 0.5)])
    return lowpass(lowpass(body, opening), 3000.0)


def _bongo(pitch):
    return tone(glide(pitch * 1.25, pitch, 0.3), 0.22, ((1, 1.0), (1.5, 0.2)), attack=0.001,
                decay=0.06)


def slide_bongs():
    return mix([(0.0, _slide_whistle(600.0, 1000.0, 0.25, 0.5), 1.0),
                (0.27, _bongo(330.0), 0.9), (0.42, _bongo(250.0), 0.9),
                (0.57, _bongo(330.0), 0.9), (0.66, _bongo(400.0), 0.9)])


def swish_sound():
    # A whoosh: noise through a band that sweeps up and down.
    n = noise(0.35, 51, attack=0.08, release=0.15)
    sweep = lambda x: 500.0 + 2800.0 * math.sin(math.pi * x)
    return bandpass(n, sweep, q=1.6)


def swing():
    # One soft wing beat. It is looped while the butterfly flies: it starts and ends in
    # silence, and its length is kept exactly (no trimming).
    dur = 0.3
    n = noise(dur, 61, attack=0.001, release=0.001)
    beat = lambda x: (math.sin(math.pi * min(1.0, x / 0.55)) ** 2) if x < 0.55 else 0.0
    flap = bandpass(shape(n, beat), lambda x: 350.0 + 600.0 * x, q=0.9)
    low = tone(glide(90.0, 60.0), dur, SINE, attack=0.001, release=0.001)
    thump = shape(low, beat)
    return mix([(0.0, lowpass(flap, 2500.0), 1.0), (0.0, thump, 0.25)])


# The title song: a short, cheerful circus tune in C major, 2/4, with an oom-pah bass,
# off-beat chords, a calliope-like melody and a light tambourine.
TEMPO_EIGHTH = 0.2
MELODY = [  # (note, eighths) per bar
    [("G4", 1), ("C5", 1), ("E5", 1), ("G5", 1)], [("A5", 2), ("G5", 2)],
    [("F5", 1), ("E5", 1), ("D5", 1), ("E5", 1)], [("C5", 2), ("G4", 2)],
    [("A4", 1), ("C5", 1), ("F5", 1), ("A5", 1)], [("G5", 2), ("E5", 2)],
    [("D5", 1), ("E5", 1), ("F5", 1), ("D5", 1)], [("G5", 4)],
    [("E5", 1), ("G5", 1), ("C6", 1), ("G5", 1)], [("A5", 1), ("G5", 1), ("E5", 2)],
    [("F5", 1), ("A5", 1), ("D6", 1), ("A5", 1)], [("G5", 2), ("F5", 1), ("D5", 1)],
    [("E5", 1), ("C5", 1), ("F5", 1), ("D5", 1)], [("G5", 1), ("E5", 1), ("A5", 1), ("F5", 1)],
    [("D5", 1), ("G5", 1), ("B4", 1), ("D5", 1)], [("C5", 2), ("C6", 2)],
]
CHORDS = [  # (root, fifth, chord tones) per half bar
    ("C", "G", ["C4", "E4", "G4"]), ("C", "G", ["C4", "E4", "G4"]),
    ("F", "C", ["F4", "A4", "C5"]), ("C", "G", ["E4", "G4", "C5"]),
    ("G", "D", ["D4", "G4", "B4"]), ("G", "D", ["D4", "F4", "B4"]),
    ("C", "G", ["C4", "E4", "G4"]), ("C", "G", ["C4", "E4", "G4"]),
    ("F", "C", ["F4", "A4", "C5"]), ("F", "C", ["F4", "A4", "C5"]),
    ("C", "G", ["E4", "G4", "C5"]), ("C", "G", ["E4", "G4", "C5"]),
    ("G", "D", ["D4", "G4", "B4"]), ("G", "D", ["D4", "F4", "B4"]),
    ("G", "D", ["D4", "F4", "B4"]), ("G", "D", ["D4", "F4", "B4"]),
    ("C", "G", ["C4", "E4", "G4"]), ("C", "G", ["E4", "G4", "C5"]),
    ("C", "G", ["E4", "G4", "C5"]), ("A", "E", ["E4", "A4", "C5"]),
    ("D", "A", ["D4", "F4", "A4"]), ("D", "A", ["D4", "F4", "A4"]),
    ("G", "D", ["D4", "G4", "B4"]), ("G", "D", ["D4", "F4", "B4"]),
    ("C", "G", ["C4", "E4", "G4"]), ("F", "C", ["F4", "A4", "C5"]),
    ("C", "G", ["E4", "G4", "C5"]), ("F", "C", ["F4", "A4", "C5"]),
    ("G", "D", ["D4", "G4", "B4"]), ("G", "D", ["D4", "F4", "B4"]),
    ("C", "G", ["C4", "E4", "G4"]), ("C", "G", ["C4", "E4", "G4"]),
]


def titlesong():
    e = TEMPO_EIGHTH
    parts = []
    t = 0.0
    for bar in MELODY:
        for n, length in bar:
            d = length * e
            lead = tone(nf(n), d * 0.92, SOFT_SQUARE, attack=0.008, release=0.04,
                        vibrato=(6.0, 0.12))
            parts.append((t, lead, 0.32))
            parts.append((t, tone(nf(n) * 2.0, d * 0.9, BELL, decay=0.12), 0.06))
            t += d
    for i, (root, fifth, chord) in enumerate(CHORDS):
        start = i * 2 * e
        octave = "2" if root in "ABG" else "3"
        bass_note = root + octave if i % 2 == 0 else fifth + ("2" if fifth in "AB" else "3")
        parts.append((start, tone(nf(bass_note), e * 0.9, TRIANGLE, attack=0.005,
                                  release=0.05, decay=0.25), 0.55))
        for c in chord:  # "pah" on the off-beat
            parts.append((start + e, tone(nf(c), e * 0.6, SOFT_SQUARE, attack=0.004,
                                          release=0.03, decay=0.1), 0.08))
        parts.append((start + e, bandpass(noise(0.06, 200 + i, decay=0.02), 7000.0, q=1.0),
                      0.12))
    end = len(MELODY) * 4 * e
    # A final chord with a bell on top, then it rings out.
    for c, g in [("C3", 0.5), ("C4", 0.12), ("E4", 0.12), ("G4", 0.12), ("C5", 0.2)]:
        parts.append((end, tone(nf(c), 1.6, SOFT_SQUARE if c != "C3" else TRIANGLE,
                                attack=0.01, release=0.6, decay=0.7), g))
    parts.append((end, tone(nf("C6"), 1.6, BELL, decay=0.5), 0.15))
    return mix(parts)


# name -> (maker, loudness kind, trim the edges)
EFFECTS = {
    "magic_chime_01": (magic_chime_01, "effect", True),
    "chimes": (chimes, "effect", True),
    "chimes1": (chimes1, "effect", True),
    "error": (error, "effect", True),
    "kids_cheer": (kids_cheer, "cheer", True),
    "fail": (fail, "cheer", True),
    "slide_and_boing": (slide_and_boing, "effect", True),
    "slide": (slide, "effect", True),
    "plop": (plop, "effect", True),
    "jump": (jump, "effect", True),
    "collide": (collide, "effect", True),
    "frog": (frog, "effect", True),
    "shaking": (shaking, "effect", True),
    "sealion": (sealion, "effect", True),
    "falling": (falling, "effect", True),
    "lion_roa": (lion_roa, "effect", True),
    "slide_bongs": (slide_bongs, "effect", True),
    "swish_sound": (swish_sound, "effect", True),
    "swing": (swing, "effect", False),
    "titlesong": (titlesong, "music", True),
}


def build(args):
    name, out_dir = args
    maker, kind, trim = EFFECTS[name]
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, name + ".wav")
        write_wav(wav, normalise(maker(), 0.8))
        soundlib.finish(wav, os.path.join(out_dir, name + ".ogg"), kind, trim=trim)
    return name


def main():
    out_dir = sys.argv[1]
    names = sys.argv[2:] or list(EFFECTS)
    os.makedirs(out_dir, exist_ok=True)
    with ProcessPoolExecutor() as pool:
        for name in pool.map(build, [(n, out_dir) for n in names]):
            print("made", name)


if __name__ == "__main__":
    main()
