#!/usr/bin/env python3
"""Writes a large Half-Life 1 demo for the fixer benchmark: a real header,
then pseudo-random bytes with each fix's pattern about every 64 KiB."""
import os
import random
import struct
import sys


def main(path, mib):
    rnd = random.Random(1)
    header = bytearray(544)
    header[0:6] = b"HLDEMO"
    header[8:12] = struct.pack("<i", 5)
    header[16:24] = b"de_dust2"
    header[276:283] = b"cstrike"
    chunk = bytearray(os.urandom(1 << 20))
    patterns = [b"+showscores", b"condump", b"adjust_crosshair"]
    for at in range(0, len(chunk) - 32, 1 << 16):
        p = patterns[rnd.randrange(3)]
        chunk[at:at + len(p)] = p
    with open(path, "wb") as f:
        f.write(header)
        for _ in range(mib):
            f.write(chunk)


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 512)
