#!/usr/bin/env python3
"""Draws the tool palette's icons (24 x 24 PNG, a normal and a highlighted form of each tool)
into this folder. Run it again after changing a drawing; the PNG files are kept in the
repository, so building the module does not need Python."""
import os
import struct
import zlib

SIZE = 24
HERE = os.path.dirname(os.path.abspath(__file__))


def png(path, pixels):
    rows = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                  chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


class Icon:
    def __init__(self):
        self.ink = set()

    def dot(self, x, y):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.ink.add((x, y))

    def line(self, x0, y0, x1, y1):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.dot(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps))

    def rect(self, x0, y0, x1, y1):
        for x in range(x0, x1 + 1):
            for y in range(y0, y1 + 1):
                self.dot(x, y)

    def pixels(self, highlighted):
        paper, ink = ((40, 70, 140), (255, 255, 255)) if highlighted else ((236, 236, 236), (0, 0, 0))
        frame = (120, 120, 120)
        out = []
        for y in range(SIZE):
            row = []
            for x in range(SIZE):
                if x in (0, SIZE - 1) or y in (0, SIZE - 1):
                    row.append(frame)
                else:
                    row.append(ink if (x, y) in self.ink else paper)
            out.append(row)
        return out


def select():
    icon = Icon()
    for y in range(5, 18):
        icon.line(7, 5, 7 + (y - 5) * 7 // 12, y)
    icon.line(11, 14, 15, 20)
    icon.line(12, 14, 16, 20)
    return icon


def wire():
    icon = Icon()
    icon.line(4, 17, 11, 17)
    icon.line(11, 17, 11, 7)
    icon.line(11, 7, 19, 7)
    icon.rect(3, 16, 5, 18)
    icon.rect(18, 6, 20, 8)
    return icon


def resistor():
    icon = Icon()
    icon.line(2, 12, 6, 12)
    points = [(6, 12), (8, 7), (10, 17), (12, 7), (14, 17), (16, 7), (18, 12)]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        icon.line(x0, y0, x1, y1)
    icon.line(18, 12, 21, 12)
    return icon


def capacitor():
    icon = Icon()
    icon.line(2, 12, 10, 12)
    icon.rect(10, 5, 11, 19)
    icon.rect(13, 5, 14, 19)
    icon.line(14, 12, 21, 12)
    return icon


def ground():
    icon = Icon()
    icon.line(12, 3, 12, 11)
    icon.line(5, 11, 19, 11)
    icon.line(8, 15, 16, 15)
    icon.line(10, 19, 14, 19)
    return icon


def text():
    icon = Icon()
    icon.rect(6, 5, 18, 6)
    icon.rect(11, 5, 12, 19)
    icon.rect(9, 19, 14, 19)
    return icon


TOOLS = [("select", select), ("wire", wire), ("resistor", resistor), ("capacitor", capacitor),
         ("ground", ground), ("text", text)]

if __name__ == "__main__":
    for name, draw in TOOLS:
        icon = draw()
        png(os.path.join(HERE, name + ".png"), icon.pixels(False))
        png(os.path.join(HERE, name + "-on.png"), icon.pixels(True))
