#!/usr/bin/env python3
"""Writes a small Half-Life 1 Counter-Strike demo for the sandbox: the header
fields the program reads and a few player info strings."""
import struct
import sys


def main(path):
    data = bytearray(40000)
    data[0:6] = b"HLDEMO"
    data[8:12] = struct.pack("<i", 5)
    data[16:24] = b"de_dust2"
    data[276:283] = b"cstrike"
    at = 26000
    for name in (b"Alpha", b"bravo", b"Charlie"):
        entry = b"\\name\\" + name + b"\\model\\urban"
        data[at:at + len(entry)] = entry
        at += 200
    data[30000:30011] = b"+showscores"
    with open(path, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main(sys.argv[1])
