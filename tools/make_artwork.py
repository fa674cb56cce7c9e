#!/usr/bin/env python3
"""Draws the program's pictures (8-bit bitmaps and the icon) into src/ui/res.

Run it again after changing a drawing; the results are committed so the
build needs nothing but the resource compiler.
"""
import os
import struct
import sys

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "ui", "res")

DARK = (34, 40, 49)
PANEL = (57, 62, 70)
ACCENT = (142, 210, 247)
LIGHT = (238, 238, 238)
FILM = (20, 22, 26)


class Canvas:
    def __init__(self, w, h, colour):
        self.w, self.h = w, h
        self.px = [[colour] * w for _ in range(h)]

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(self.h, y1)):
            row = self.px[y]
            for x in range(max(0, x0), min(self.w, x1)):
                row[x] = colour

    def frame(self, x0, y0, x1, y1, colour):
        self.rect(x0, y0, x1, y0 + 1, colour)
        self.rect(x0, y1 - 1, x1, y1, colour)
        self.rect(x0, y0, x0 + 1, y1, colour)
        self.rect(x1 - 1, y0, x1, y1, colour)

    def disc(self, cx, cy, r, colour):
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r and 0 <= x < self.w and 0 <= y < self.h:
                    self.px[y][x] = colour


def reel(c, cx, cy, r):
    """A film reel: a disc with five holes and a hub."""
    c.disc(cx, cy, r, ACCENT)
    hole = max(1, r // 4)
    for dx, dy in ((0, -1), (1, 0), (0, 1), (-1, 0)):
        c.disc(cx + dx * r // 2, cy + dy * r // 2, hole, DARK)
    c.disc(cx, cy, max(1, r // 6), LIGHT)


def write_bmp(name, c):
    colours = sorted({p for row in c.px for p in row})
    assert len(colours) <= 256
    index = {col: i for i, col in enumerate(colours)}
    stride = (c.w + 3) & ~3
    pixels = b"".join(
        bytes(index[p] for p in c.px[y]) + b"\0" * (stride - c.w) for y in range(c.h - 1, -1, -1))
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in colours)
    palette += b"\0" * (4 * (256 - len(colours)))
    header = struct.pack("<IiiHHIIiiII", 40, c.w, c.h, 1, 8, 0, len(pixels), 2835, 2835, 256, 0)
    offset = 14 + len(header) + len(palette)
    data = b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + header + palette + pixels
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


def icon_image(size):
    c = Canvas(size, size, DARK)
    reel(c, size // 2, size // 2, size // 2 - 1)
    stride = size * 4
    xor = b"".join(
        b"".join(struct.pack("<BBBB", p[2], p[1], p[0], 255) for p in c.px[y])
        for y in range(size - 1, -1, -1))
    mask_stride = ((size + 31) // 32) * 4
    mask = b"\0" * (mask_stride * size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    assert stride * size == len(xor)
    return header + xor + mask


def write_icon(name, sizes):
    images = [icon_image(s) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for s, img in zip(sizes, images):
        out += struct.pack("<BBBBHHII", s % 256, s % 256, 0, 0, 1, 32, len(img), offset)
        offset += len(img)
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(out + b"".join(images))


def window_menu():
    c = Canvas(16, 16, DARK)
    reel(c, 8, 7, 6)
    return c


def builtin_map():
    """Shown when a map has no picture: a film strip with a reel."""
    c = Canvas(218, 164, PANEL)
    c.rect(0, 0, 218, 22, FILM)
    c.rect(0, 142, 218, 164, FILM)
    for x in range(6, 218, 18):
        c.rect(x, 6, x + 9, 16, LIGHT)
        c.rect(x, 148, x + 9, 158, LIGHT)
    reel(c, 109, 82, 42)
    c.frame(0, 0, 218, 164, ACCENT)
    return c


def no_picture():
    """Shipped as no_picture.bmp beside the program: the map has no picture
    of its own. The film strip of the built-in picture, without its reel."""
    c = builtin_map()
    c.rect(20, 30, 198, 134, PANEL)
    for i in range(-40, 41):
        c.rect(109 + i - 2, 82 + i - 2, 109 + i + 2, 82 + i + 2, ACCENT)
        c.rect(109 + i - 2, 82 - i - 2, 109 + i + 2, 82 - i + 2, ACCENT)
    c.frame(0, 0, 218, 164, ACCENT)
    return c


def logo():
    c = Canvas(344, 72, DARK)
    reel(c, 36, 36, 30)
    c.rect(76, 30, 330, 42, PANEL)
    c.rect(76, 30, 250, 42, ACCENT)
    c.frame(0, 0, 344, 72, ACCENT)
    return c


SKIN = (236, 240, 245)
COLUMN = (224, 231, 239)
LINE = (190, 200, 212)
FACE = (250, 251, 253)
FACE_DARK = (214, 222, 232)
PRESSED = (142, 210, 247)
GREY = (205, 208, 212)


def skin(width):
    """The window: a title strip, the main area and, when wide, the player column."""
    c = Canvas(width, 450, SKIN)
    c.rect(0, 0, width, 22, DARK)
    c.rect(0, 22, width, 24, ACCENT)
    if width > 453:
        c.rect(453, 24, width, 450, COLUMN)
        c.rect(453, 24, 454, 450, LINE)
    c.frame(0, 0, width, 450, DARK)
    return c


def button_face(w, h, state):
    """A button without its label (the program writes the label on it)."""
    top, bottom, border = {
        "normal": (FACE, FACE_DARK, LINE),
        "pressed": (PRESSED, ACCENT, DARK),
        "focused": (FACE, FACE_DARK, ACCENT),
        "disabled": (GREY, GREY, LINE),
    }[state]
    c = Canvas(w, h, top)
    for y in range(h):
        t = y / max(1, h - 1)
        colour = tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(3))
        c.rect(0, y, w, y + 1, colour)
    c.frame(0, 0, w, h, border)
    if state == "focused":
        c.frame(1, 1, w - 1, h - 1, border)
    return c


def title_button(symbol, pressed):
    c = Canvas(15, 15, PRESSED if pressed else PANEL)
    ink = DARK if pressed else LIGHT
    if symbol == "_":
        c.rect(4, 10, 11, 12, ink)
    elif symbol == "O":
        c.frame(4, 4, 11, 11, ink)
        c.frame(5, 5, 10, 10, ink)
    else:
        for i in range(7):
            c.rect(4 + i, 4 + i, 5 + i, 5 + i, ink)
            c.rect(10 - i, 4 + i, 11 - i, 5 + i, ink)
    c.frame(0, 0, 15, 15, ACCENT)
    return c


def main():
    os.makedirs(OUT, exist_ok=True)
    write_bmp("skin_expanded.bmp", skin(649))
    write_bmp("skin_collapsed.bmp", skin(453))
    for name, w, states in (("browse", 70, ("normal", "pressed", "focused")),
                            ("options", 69, ("normal", "pressed", "focused")),
                            ("fix", 69, ("normal", "pressed", "focused", "disabled")),
                            ("play", 70, ("normal", "pressed", "focused", "disabled"))):
        for state in states:
            write_bmp(f"button_{name}_{state}.bmp", button_face(w, 21, state))
    for name, symbol in (("minimize", "_"), ("toggle", "O"), ("close", "X")):
        write_bmp(f"title_{name}_normal.bmp", title_button(symbol, False))
        write_bmp(f"title_{name}_pressed.bmp", title_button(symbol, True))
    write_bmp("window_menu.bmp", window_menu())
    write_bmp("map_builtin.bmp", builtin_map())
    write_bmp("no_picture.bmp", no_picture())
    write_bmp("logo.bmp", logo())
    write_icon("reeltender.ico", [32, 16])
    return 0


if __name__ == "__main__":
    sys.exit(main())
