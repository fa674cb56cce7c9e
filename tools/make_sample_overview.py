#!/usr/bin/env python3
"""Writes a made-up top-down overview of a map for the sandbox, as a
Half-Life 1 game keeps them in {mod}\\overviews\\{map}.bmp: 24-bit, 800 x 600."""
import struct
import sys

WIDTH, HEIGHT = 800, 600
GROUND = (58, 52, 40)
SAND = (196, 170, 120)
WALL = (120, 96, 64)

# Rooms and corridors of an imaginary map: (x0, y0, x1, y1).
AREAS = [(60, 60, 300, 220), (300, 120, 520, 170), (520, 60, 740, 260), (140, 220, 190, 460),
         (60, 460, 420, 560), (420, 360, 470, 560), (470, 360, 740, 420), (640, 260, 690, 360)]


def colour(x, y):
    for x0, y0, x1, y1 in AREAS:
        if x0 <= x < x1 and y0 <= y < y1:
            edge = x - x0 < 4 or x1 - x <= 4 or y - y0 < 4 or y1 - y <= 4
            return WALL if edge else SAND
    return GROUND


def main(path):
    row = bytearray()
    rows = []
    for y in range(HEIGHT - 1, -1, -1):  # bottom-up
        row = bytearray()
        for x in range(WIDTH):
            r, g, b = colour(x, y)
            row += bytes((b, g, r))
        rows.append(bytes(row))
    pixels = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + pixels)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
