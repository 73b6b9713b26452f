#!/usr/bin/env python3
"""Looks at a recording of the game's sound: the raw 16-bit stereo 44.1 kHz file that SDL's disk
audio driver writes (SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=FILE ./build/dentwork --audio-device
--script SCRIPT). Prints the loudness of every tenth of a second and the strongest pitch below
400 Hz (where the engine's fundamental lives), and draws a spectrogram PNG: time to the right,
40 Hz to 8 kHz upwards on a log scale, louder brighter.

    python3 tools/audio/capture_report.py capture.raw [spectrogram.png] [--from S] [--to S]
"""
import argparse
import math
import struct
import sys
import zlib

RATE = 44100
DOWN = 4  # analyse at 11025 Hz: enough for 8 kHz... nearly, and four times faster
WINDOW = 0.1
BINS = 72
LOW, HIGH = 40.0, 5000.0


def read_mono(path, start, end):
    with open(path, "rb") as f:
        data = f.read()
    frames = len(data) // 4
    first = int(start * RATE)
    last = frames if end is None else min(frames, int(end * RATE))
    samples = struct.unpack(f"<{(last - first) * 2}h", data[first * 4:last * 4])
    mono = []
    for i in range(0, len(samples) - 2 * DOWN + 1, 2 * DOWN):
        mono.append(sum(samples[i:i + 2 * DOWN]) / (2 * DOWN * 32768.0))
    return mono


def goertzel(block, frequency, rate):
    w = 2.0 * math.pi * frequency / rate
    c = 2.0 * math.cos(w)
    s1 = s2 = 0.0
    for x in block:
        s1, s2 = x + c * s1 - s2, s1
    return math.sqrt(max(s1 * s1 + s2 * s2 - c * s1 * s2, 0.0)) / len(block)


def write_png(path, columns, height):
    width = len(columns)
    rows = []
    for y in range(height):
        row = bytearray([0])
        for col in columns:
            v = col[height - 1 - y]
            row += bytes((int(255 * min(1, v * 1.6)), int(255 * v), int(255 * max(0, v * 2 - 1))))
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(kind, payload):
        return struct.pack(">I", len(payload)) + kind + payload + struct.pack(">I", zlib.crc32(kind + payload))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("capture")
    parser.add_argument("png", nargs="?")
    parser.add_argument("--from", dest="start", type=float, default=0.0)
    parser.add_argument("--to", dest="end", type=float, default=None)
    args = parser.parse_args()
    rate = RATE / DOWN
    mono = read_mono(args.capture, args.start, args.end)
    size = int(WINDOW * rate)
    freqs = [LOW * (HIGH / LOW) ** (i / (BINS - 1)) for i in range(BINS)]
    pitches = [f for f in freqs if f < 400]
    columns = []
    print(" time s   rms dBFS  strongest < 400 Hz")
    for w in range(len(mono) // size):
        block = mono[w * size:(w + 1) * size]
        rms = math.sqrt(sum(x * x for x in block) / len(block))
        mags = [goertzel(block, f, rate) for f in freqs]
        low = max(range(len(pitches)), key=lambda i: mags[i])
        db = 20 * math.log10(rms) if rms > 1e-6 else -120.0
        print(f"{args.start + w * WINDOW:7.1f}  {db:8.1f}  {pitches[low]:7.0f} Hz")
        columns.append([max(0.0, min(1.0, (20 * math.log10(m + 1e-9) + 70) / 60)) for m in mags])
    if args.png and columns:
        # Each window four pixels wide, each bin three high.
        wide = [c for c in columns for _ in range(4)]
        tall = [[v for v in c for _ in range(3)] for c in wide]
        write_png(args.png, tall, BINS * 3)
        print(f"spectrogram: {args.png}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
