#!/usr/bin/env python3
"""Lays out the keys of the repetitive tracks (the crowd's pulse, the ship's
bob and roll, the slide and karaoke cues, the merchandise figure's dance) and
prints them in the data file syntax, ready to paste into data/tracks/*.keys.

The data files are what the build compiles; this script only saves typing
when a pattern has to be laid out again. Usage: lay_out_keys.py [TRACK...]
"""
import sys

BEAT = 8  # rows a beat at 140 beats a minute

PEAK = 1.0005  # crowd scale on a hit: pushes a member ~0.8 units outward
REST = 1.0


def smooth(a, b, t):
    return a + (b - a) * t * t * (3 - 2 * t)


def crowd(first_beat, beats, offsets, accents, lead_in=None, last_type="linear"):
    """One hit per beat: rest, peak, rest at the given row offsets (or peak,
    rest, rest when offsets[0] is the peak). An accent holds the peak a row."""
    keys = []
    if lead_in is not None:
        keys.append((lead_in, REST))
    for k in range(beats):
        b = first_beat + k * BEAT
        for i, offset in enumerate(offsets):
            keys.append((b + offset, PEAK if i == offsets.peak else REST))
            if i == offsets.peak and b in accents:
                keys.append((b + offset + 1, PEAK))
    typed = [(r, v, "linear") for r, v in keys]
    typed[-1] = (typed[-1][0], typed[-1][1], last_type)
    return typed


class Offsets(tuple):
    def __new__(cls, rows, peak):
        self = super().__new__(cls, rows)
        self.peak = peak
        return self


# Ship height: hovers a little above each area and bobs by a bar (on every
# beat in the music area), then dives to the prize giving.
SHIP_LEVELS = [(0, 0), (272, 0), (448, -22), (680, -22), (720, -2), (1196, -2),
               (1236, -32), (1500, -32), (1560, -48), (1840, -48), (1900, -38),
               (2000, -38), (2040, -65), (2576, -65)]


def ship_level(row):
    for (r0, v0), (r1, v1) in zip(SHIP_LEVELS, SHIP_LEVELS[1:]):
        if r0 <= row <= r1:
            return smooth(v0, v1, (row - r0) / (r1 - r0))
    return SHIP_LEVELS[-1][1]


def ship_y():
    rows = sorted(set(range(0, 2577, 16)) | set(range(1528, 1817, 16)))
    keys = []
    for i, row in enumerate(rows):
        bob = 0.2 if i % 2 == 0 else -0.6
        keys.append((row, round(ship_level(row) + bob, 2), "smoothstep"))
    keys[-1] = (keys[-1][0], keys[-1][1], "quadratic")  # the dive
    keys.append((2600, -195, "smoothstep"))
    return keys


def ship_roll():
    """Banking, hardest at the fun tours."""
    keys = []
    for i in range(49):
        row = round(i * 1769 / 48)
        if i in (0, 48):
            amount = 0
        elif 680 <= row < 960:
            amount = 1
        elif 272 <= row < 448:
            amount = 0.3
        else:
            amount = 0.15
        keys.append((row, round(amount * (-1) ** i, 2) + 0.0, "smoothstep"))
    return keys


def cycle(starts, offsets, values):
    return [(s + o, v, "hold") for s in starts for o, v in zip(offsets, values)]


TRACKS = {
    "crowd:1": lambda: crowd(1512, 41, Offsets((0, 1, 5), 1), {1648}, last_type="hold"),
    "crowd:2": lambda: crowd(1516, 43, Offsets((0, 2, 5), 0), {1652, 1748}, lead_in=1511),
    "crowd:3": lambda: crowd(1512, 42, Offsets((0, 2, 6), 1), {1744}, last_type="hold"),
    "ship:y": ship_y,
    "ship:rotation:z": ship_roll,
    "palette": lambda: [(1512, 0, "hold")] + cycle(
        (1552, 1648, 1744),
        (0, 6, 12, 18, 24, 28, 32, 38, 44, 50, 56, 60, 64, 70, 76, 82, 88, 92), range(1, 19)),
    "show:index": lambda: [(0, 8, "hold"), (2040, 0, "hold")]
        + cycle((2064, 2192, 2320), range(0, 128, 16), range(8)) + [(2448, 8, "hold")],
    "karaoke:index": lambda: sorted(
        cycle((2064, 2192, 2320, 2448), (0, 6, 10, 14, 21, 28, 30, 43, 47), range(9))
        + cycle((2128, 2256, 2384, 2512), (0, 6, 12, 32, 38, 48), range(6))),
    "tolvo:y": lambda: [k for s in range(1430, 1511, 16)
                        for k in ((s, -50, "linear"), (s + 3, -48, "linear"), (s + 8, -52, "hold"))],
    "tolvo:rotation": lambda: [k for s in range(1430, 1511, 16)
                               for k in ((s, 0, "linear"), (s + 8, 0.2, "hold"))],
}


def number(v):
    return f"{v:g}"


def main(names):
    for name in names or TRACKS:
        print(f'track "{name}"')
        for row, value, kind in TRACKS[name]():
            print(f"  {row:5d}  {number(value):>9}  {kind}")
        print()


if __name__ == "__main__":
    main(sys.argv[1:])
