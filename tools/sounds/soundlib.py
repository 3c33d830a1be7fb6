# SPDX-License-Identifier: GPL-3.0-or-later
"""Shared steps of the sound scripts: the finishing pipeline (trim, mono, loudness, encode)
and signal measurements. Needs sox, ffmpeg and oggenc (vorbis-tools)."""

import array
import math
import os
import re
import subprocess
import tempfile
import zlib

RATE = 22050
PEAK_CAP_DB = -1.5

# Loudness targets (LUFS) by kind of sound. Voices are the reference; effects sit a little
# below them so that a chime never startles; the song and the cheer share the voice channel.
TARGET_LUFS = {"voice": -20.0, "effect": -23.0, "music": -21.0, "cheer": -21.0}


def run(args, **kw):
    """Runs a tool without letting it read our standard input; returns its stderr+stdout."""
    res = subprocess.run(args, stdin=subprocess.DEVNULL, capture_output=True, text=True, **kw)
    if res.returncode != 0:
        raise RuntimeError(f"{args[0]} failed ({res.returncode}): {res.stderr.strip()[-400:]}")
    return res.stdout + res.stderr


def serial_for(name):
    """A fixed Ogg stream serial per file name, so a rebuild gives identical bytes."""
    return zlib.crc32(name.encode()) & 0x7FFFFFFF


def stats(path):
    """sox's stats of a file: peak (dBFS), RMS (dBFS), clipped-sample count, duration (s)."""
    out = run(["sox", path, "-n", "stats"])
    pk = float(re.search(r"Pk lev dB\s+(-?[\d.]+|-inf)", out).group(1))
    rms = float(re.search(r"RMS lev dB\s+(-?[\d.]+|-inf)", out).group(1))
    dur = float(run(["soxi", "-D", path]).strip())
    # Samples at or next to full scale count as clipped.
    mx = re.search(r"Max level\s+(-?[\d.]+)", out)
    mn = re.search(r"Min level\s+(-?[\d.]+)", out)
    near_full = max(abs(float(mx.group(1))), abs(float(mn.group(1)))) >= 0.999
    return {"peak_db": pk, "rms_db": rms, "clipped": near_full, "duration": dur}


def loudness(path):
    """Integrated loudness (LUFS, EBU R128). Sounds under 1.2 s are repeated to 3 s first, so
    that the 400 ms gating blocks see the sound itself and not its edges."""
    dur = float(run(["soxi", "-D", path]).strip())
    src = path
    tmp = None
    if dur < 1.2:
        tmp = tempfile.NamedTemporaryFile(suffix=".wav", delete=False)
        tmp.close()
        reps = int(3.0 / max(dur, 0.05))
        run(["sox", path, tmp.name, "repeat", str(reps)])
        src = tmp.name
    try:
        out = run(["ffmpeg", "-nostdin", "-hide_banner", "-i", src, "-af", "ebur128",
                   "-f", "null", "-"])
    finally:
        if tmp:
            os.unlink(tmp.name)
    found = re.findall(r"I:\s+(-?[\d.]+) LUFS", out)
    return float(found[-1])


def longest_silence(path, threshold_db=-45.0):
    """The longest stretch (s) inside the file quieter than threshold_db."""
    out = run(["ffmpeg", "-nostdin", "-hide_banner", "-i", path, "-af",
               f"silencedetect=noise={threshold_db}dB:d=0.05", "-f", "null", "-"])
    return max([float(x) for x in re.findall(r"silence_duration: ([\d.]+)", out)] or [0.0])


def _speech_bounds(path, threshold_db=-50.0, window=0.01):
    """First and last time (s) where a 10 ms window rises above threshold_db."""
    raw = subprocess.run(["sox", path, "-t", "s16", "-"], stdin=subprocess.DEVNULL,
                         capture_output=True, check=True).stdout
    samples = array.array("h", raw)
    rate = int(float(run(["soxi", "-r", path]).strip()))
    n = max(1, int(rate * window))
    limit = (32768.0 * 10 ** (threshold_db / 20.0)) ** 2 * n
    loud = [i for i in range(0, len(samples), n)
            if sum(x * x for x in samples[i:i + n]) > limit]
    if not loud:
        return 0.0, len(samples) / rate
    return loud[0] / rate, min(len(samples), loud[-1] + n) / rate


# How every sound ends, so that no channel stops on a click: a linear fade of TAIL_FADE_S, then
# TAIL_SILENCE_S of silence.
TAIL_FADE_S = 0.04
TAIL_SILENCE_S = 0.08
TAIL_SILENT_DB = -60.0  # quieter than this counts as silence
TAIL_MIN_SILENCE_S = 0.04
# A fade: the last 20 ms before the silence are TAIL_FADE_DROP_DB below the 40 ms before them
# (the encoder rings for up to about 15 ms after a cut, so a shorter window would miss the cut
# itself), unless they are quieter than TAIL_QUIET_DB already.
TAIL_FADE_DROP_DB = 6.0
TAIL_QUIET_DB = -40.0


def _samples(path):
    raw = subprocess.run(["sox", path, "-t", "s16", "-"], stdin=subprocess.DEVNULL,
                         capture_output=True, check=True).stdout
    rate = int(float(run(["soxi", "-r", path]).strip()))
    return array.array("h", raw), rate


def tail_problem(path):
    """None when the sound ends in a fade and trailing silence, else what is wrong."""
    samples, rate = _samples(path)
    silent = 32768.0 * 10 ** (TAIL_SILENT_DB / 20.0)
    last = len(samples) - 1
    while last >= 0 and abs(samples[last]) < silent:
        last -= 1
    if last < 0:
        return None  # all silence
    silence = (len(samples) - 1 - last) / rate
    if silence < TAIL_MIN_SILENCE_S:
        return f"ends {silence * 1000:.0f} ms after its last sound (needs {TAIL_MIN_SILENCE_S * 1000:.0f})"
    n20, n40 = int(rate * 0.02), int(rate * 0.04)
    end = max(abs(x) for x in samples[max(0, last - n20):last + 1])
    before = max((abs(x) for x in samples[max(0, last - n20 - n40):max(0, last - n20)]),
                 default=0)
    loud = 20 * math.log10(end / 32768.0) > TAIL_QUIET_DB
    if loud and before > 0 and 20 * math.log10(end / before) > -TAIL_FADE_DROP_DB:
        return "stops without fading out"
    return None


def tail_effects():
    """The sox effects that give a sound its fade and trailing silence."""
    return ["fade", "t", "0", "-0", f"{TAIL_FADE_S}", "pad", "0", f"{TAIL_SILENCE_S}"]


def finish_tail(path):
    """Fades out the end of a finished .ogg and adds the trailing silence, in place (one
    re-encode at the same quality and serial)."""
    name = os.path.splitext(os.path.basename(path))[0]
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "src.wav")
        wav = os.path.join(tmp, "tail.wav")
        run(["sox", "-R", path, "-b", "16", src] + tail_effects())
        # The re-encode may overshoot the peak cap a little: lower it as finish() does.
        gain = min(0.0, PEAK_CAP_DB - stats(src)["peak_db"])
        for _ in range(4):
            run(["sox", "-R", src, "-b", "16", wav, "gain", f"{gain:.2f}"])
            run(["oggenc", "-Q", "-q", "4", "-s", str(serial_for(name)), "-o", path, wav])
            over = stats(path)["peak_db"] - PEAK_CAP_DB
            if over <= 0:
                break
            gain -= over + 0.1


def finish(src_wav, out_ogg, kind, trim=True):
    """Turns a raw WAV into a game-ready Ogg Vorbis file: mono, high-passed at 70 Hz, leading
    and trailing silence trimmed (keeping 0.1 s before the first sound, so soft onsets such as
    "h" or "p" stay whole, and 0.15 s after the last), 22050 Hz, loudness normalised to the
    kind's target with the peak capped at -1.5 dBFS, Ogg Vorbis quality 4 with a fixed serial."""
    with tempfile.TemporaryDirectory() as tmp:
        mid = os.path.join(tmp, "mid.wav")
        run(["sox", "-R", src_wav, "-b", "16", mid, "remix", "1", "highpass", "70",
             "rate", "-v", str(RATE)])
        if trim:
            start, end = _speech_bounds(mid)
            dur = float(run(["soxi", "-D", mid]).strip())
            start, end = max(0.0, start - 0.1), min(dur, end + 0.15)
            cut = os.path.join(tmp, "cut.wav")
            run(["sox", "-R", mid, cut, "trim", f"{start:.4f}", f"={end:.4f}",
                 "fade", "t", "0.01", "-0", "0.02"])
            mid = cut
        gain = TARGET_LUFS[kind] - loudness(mid)
        gain = min(gain, PEAK_CAP_DB - stats(mid)["peak_db"])
        final = os.path.join(tmp, "final.wav")
        name = os.path.splitext(os.path.basename(out_ogg))[0]
        # The encoder can overshoot the peak a little: measure the decoded file and lower
        # the gain until it keeps the cap.
        for _ in range(4):
            run(["sox", "-R", mid, "-b", "16", final, "gain", f"{gain:.2f}"] + tail_effects())
            run(["oggenc", "-Q", "-q", "4", "-s", str(serial_for(name)), "-o", out_ogg, final])
            over = stats(out_ogg)["peak_db"] - PEAK_CAP_DB
            if over <= 0:
                break
            gain -= over + 0.1
