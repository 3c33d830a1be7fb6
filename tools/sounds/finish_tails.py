#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Gives every sound in a folder that does not end in a fade and trailing silence its fade
and silence (see soundlib.tail_effects), re-encoding only those files. Sounds that already end
well are left byte for byte as they are.

    finish_tails.py SOUND_DIR"""

import os
import sys

import soundlib


def main():
    folder = sys.argv[1]
    mended = 0
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".ogg"):
            continue
        path = os.path.join(folder, name)
        problem = soundlib.tail_problem(path)
        if not problem:
            continue
        soundlib.finish_tail(path)
        after = soundlib.tail_problem(path)
        print(f"{name}: {problem} -> {after or 'fades out and ends in silence'}")
        mended += 1
    print(f"{mended} sounds given a fade and trailing silence", file=sys.stderr)


if __name__ == "__main__":
    main()
