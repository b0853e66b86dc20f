#!/usr/bin/env python3
"""Paints the game's icon (a tall shoe coming down on a little house) as PNGs at the usual sizes.

Run from the repository root: python3 tools/paint_icon.py  (writes packaging/icons/stomp-N.png).
The pictures are committed; this is how they were made and how to make them again.
"""
import math
import struct
import zlib
from pathlib import Path

SIZES = (16, 32, 48, 64, 128, 256, 512)


def inside_round_rect(x, y, x0, y0, x1, y1, r):
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def colour_at(u, v):
    """Colour (r, g, b, a) at u, v in 0..1, y down."""
    if not inside_round_rect(u, v, 0.02, 0.02, 0.98, 0.98, 0.2):
        return (0, 0, 0, 0)
    # Sky from warm to pale.
    sky = (255, int(170 + 60 * v), int(120 + 90 * v), 255)
    colour = sky
    # Street.
    if v > 0.78:
        colour = (70, 74, 88, 255)
    # The little house, being flattened.
    if 0.52 < u < 0.86 and 0.62 < v <= 0.78:
        colour = (92, 160, 220, 255)
        if 0.62 < u < 0.70 and 0.67 < v < 0.74:
            colour = (250, 240, 200, 255)
    if 0.50 < u < 0.88 and 0.56 < v <= 0.62 and abs(u - 0.69) < (v - 0.56) * 3.2 + 0.02:
        colour = (200, 70, 70, 255)
    # The shoe: a pointed sole with a tall heel, coming down from above.
    sole_top, sole_bottom = 0.50, 0.60
    if 0.14 < u < 0.80 and sole_top < v < sole_bottom:
        colour = (235, 40, 110, 255)
    if 0.14 < u < 0.24 and 0.60 <= v < 0.74:
        colour = (235, 40, 110, 255)  # heel
    if 0.24 < u < 0.62 and 0.18 < v <= sole_top and (u - 0.24) < (sole_top - v) * 0.9 + 0.3:
        colour = (255, 80, 150, 255)  # upper
    # Impact lines.
    for k in range(3):
        a = -0.6 + 0.6 * k
        du, dv = u - 0.86, v - 0.5
        d = abs(du * math.cos(a) + dv * math.sin(a))
        along = -du * math.sin(a) + dv * math.cos(a)
        if d < 0.012 and -0.22 < along < -0.12:
            colour = (255, 255, 255, 255)
    return colour


def paint(size):
    samples = 4  # per axis, for smooth edges
    rows = []
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    c = colour_at((x + (sx + 0.5) / samples) / size, (y + (sy + 0.5) / samples) / size)
                    for i in range(3):
                        acc[i] += c[i] * c[3]
                    acc[3] += c[3]
            n = samples * samples
            alpha = acc[3] / n
            if acc[3]:
                row += bytes(int(acc[i] / acc[3]) for i in range(3))
            else:
                row += b"\0\0\0"
            row.append(int(alpha))
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    out = Path("packaging/icons")
    out.mkdir(parents=True, exist_ok=True)
    for size in SIZES:
        (out / f"stomp-{size}.png").write_bytes(paint(size))


if __name__ == "__main__":
    main()
