# SPDX-License-Identifier: GPL-3.0-or-later
"""A small additive synthesiser for the game's effects and title song: tones with gliding
pitch and envelopes, filtered noise, and a mixer. Pure Python and seeded, so every run gives
the same samples. Sounds are lists of floats in -1..1 at RATE samples per second."""

import math
import random
import struct
import wave

RATE = 22050
TAU = 2.0 * math.pi


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def _at(value, t, dur):
    """A constant, or a function of the time fraction 0..1 of the sound."""
    return value(t / dur if dur > 0 else 0.0) if callable(value) else value


def glide(a, b, curve=1.0):
    """Pitch (or any value) moving from a to b; curve > 1 lingers near a, < 1 near b.
    Moves geometrically, as pitch is heard."""
    return lambda x: a * (b / a) ** (x ** curve)


def envelope(n, attack=0.005, release=0.05, decay=None):
    """Gains for n samples: a linear attack, then either a hold (decay None) or an exponential
    decay with the time constant `decay` (s), and a linear release to zero at the end."""
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    out = []
    for i in range(n):
        g = min(1.0, i / a)
        if decay is not None and i >= a:
            g *= math.exp(-(i - a) / (decay * RATE))
        if i > n - r:
            g *= max(0.0, (n - i) / r)
        out.append(g)
    return out


def tone(freq, dur, partials=((1, 1.0),), attack=0.005, release=0.05, decay=None,
         vibrato=(0.0, 0.0), gain=1.0):
    """A tone of summed sine partials (multiple of the pitch, amplitude). freq may be a
    function of the time fraction (see glide). vibrato is (rate Hz, depth in semitones)."""
    n = int(round(dur * RATE))
    env = envelope(n, attack, release, decay)
    vib_rate, vib_depth = vibrato
    norm = sum(abs(a) for _, a in partials)
    phase = 0.0
    out = []
    for i in range(n):
        t = i / RATE
        f = _at(freq, t, dur)
        if vib_depth:
            f *= 2.0 ** (vib_depth * math.sin(TAU * vib_rate * t) / 12.0)
        phase += f / RATE
        s = 0.0
        for mult, amp in partials:
            s += amp * math.sin(TAU * mult * phase)
        out.append(gain * env[i] * s / norm)
    return out


# Timbres as partial lists: soft, rounded versions of the classic waves.
SINE = ((1, 1.0),)
BELL = ((1, 1.0), (2.0, 0.35), (3.01, 0.18), (4.2, 0.08))
SOFT_SQUARE = ((1, 1.0), (3, 0.28), (5, 0.12), (7, 0.05))
SOFT_SAW = ((1, 1.0), (2, 0.45), (3, 0.28), (4, 0.16), (5, 0.09), (6, 0.05))
TRIANGLE = ((1, 1.0), (3, -0.11), (5, 0.04))
REED = ((1, 1.0), (2, 0.6), (3, 0.5), (4, 0.25), (5, 0.2), (6, 0.1), (7, 0.06))


def noise(dur, seed, attack=0.002, release=0.02, decay=None, gain=1.0):
    rnd = random.Random(seed)
    n = int(round(dur * RATE))
    env = envelope(n, attack, release, decay)
    return [gain * env[i] * (2.0 * rnd.random() - 1.0) for i in range(n)]


def lowpass(sound, cutoff):
    """One-pole low-pass; cutoff (Hz) may be a function of the time fraction."""
    out, y, n = [], 0.0, len(sound)
    for i, x in enumerate(sound):
        c = _at(cutoff, i / RATE, n / RATE)
        k = 1.0 - math.exp(-TAU * c / RATE)
        y += k * (x - y)
        out.append(y)
    return out


def bandpass(sound, centre, q=2.0):
    """Resonant band-pass (biquad, constant peak gain); centre (Hz) may vary over time."""
    out = []
    x1 = x2 = y1 = y2 = 0.0
    n = len(sound)
    for i, x in enumerate(sound):
        f = min(_at(centre, i / RATE, n / RATE), RATE * 0.45)
        w = TAU * f / RATE
        alpha = math.sin(w) / (2.0 * q)
        a0 = 1.0 + alpha
        b0, b2 = alpha / a0, -alpha / a0
        a1, a2 = -2.0 * math.cos(w) / a0, (1.0 - alpha) / a0
        y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out.append(y)
    return out


def shape(sound, gains):
    """Multiplies a sound by a gain curve given as a function of the time fraction."""
    n = len(sound)
    return [s * gains(i / n) for i, s in enumerate(sound)]


def mix(parts, length=None):
    """parts: (start s, sound, gain). Returns the sum, as long as the longest part."""
    end = max(int(round(start * RATE)) + len(s) for start, s, _ in parts)
    out = [0.0] * (length if length is not None else end)
    for start, s, g in parts:
        o = int(round(start * RATE))
        for i, v in enumerate(s):
            if 0 <= o + i < len(out):
                out[o + i] += g * v
    return out


def normalise(sound, peak=0.9):
    top = max(abs(s) for s in sound) or 1.0
    return [s * peak / top for s in sound]


def write_wav(path, sound):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767))
                               for s in sound))


def note_freq(name):
    """'A4' -> 440 Hz; sharps as 'C#5'."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    return 440.0 * 2.0 ** ((semis + 12 * (int(rest) - 4)) / 12.0)
