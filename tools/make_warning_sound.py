#!/usr/bin/env python3
"""Writes the speed warning sound: two short sine beeps, the second a fourth higher,
each faded in and out so that they start and stop without a click.

    tools/make_warning_sound.py [out.wav]   (default: src/app/assets/sound/warning.wav)
"""
import math
import os
import struct
import sys
import wave

RATE = 44100
BEEPS = [(880.0, 0.14), (1174.66, 0.18)]  # (Hz, seconds)
GAP = 0.07                                 # silence between the beeps, seconds
FADE = 0.012                               # raised-cosine fade at both ends, seconds
LEVEL = 0.6                                # peak amplitude, of full scale


def beep(freq, seconds):
    n = int(RATE * seconds)
    fade = int(RATE * FADE)
    out = []
    for i in range(n):
        edge = min(i, n - 1 - i)
        gain = 0.5 - 0.5 * math.cos(math.pi * edge / fade) if edge < fade else 1.0
        out.append(LEVEL * gain * math.sin(2 * math.pi * freq * i / RATE))
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "src", "app", "assets", "sound", "warning.wav")
    samples = []
    for k, (freq, seconds) in enumerate(BEEPS):
        if k:
            samples += [0.0] * int(RATE * GAP)
        samples += beep(freq, seconds)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", round(s * 32767)) for s in samples))


if __name__ == "__main__":
    main()
