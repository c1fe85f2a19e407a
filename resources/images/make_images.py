#!/usr/bin/env python3
"""Draws the framework's icons and splash picture as PNG files beside this script.

The images are committed; run this again only to change them. Needs nothing but Python.
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

# 5 by 7 glyphs, one string per row.
GLYPHS = {
    "i": [" ## ", "    ", "### ", " ## ", " ## ", " ## ", "####"],
    "?": [" ### ", "#   #", "    #", "  ## ", "  #  ", "     ", "  #  "],
    "!": ["#", "#", "#", "#", "#", " ", "#"],
    "X": ["#   #", " # # ", "  #  ", "  #  ", "  #  ", " # # ", "#   #"],
    "Z": ["#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"],
}


class Image:
    def __init__(self, width, height, fill=(0, 0, 0, 0)):
        self.width = width
        self.height = height
        self.pixels = [list(fill) for _ in range(width * height)]

    def blend(self, x, y, colour, cover=1.0):
        if not (0 <= x < self.width and 0 <= y < self.height) or cover <= 0:
            return
        r, g, b, a = colour
        a = a / 255.0 * min(cover, 1.0)
        p = self.pixels[y * self.width + x]
        pa = p[3] / 255.0
        out = a + pa * (1 - a)
        if out == 0:
            return
        for i, c in enumerate((r, g, b)):
            p[i] = int(round((c * a + p[i] * pa * (1 - a)) / out))
        p[3] = int(round(out * 255))

    def disc(self, cx, cy, radius, colour):
        for y in range(self.height):
            for x in range(self.width):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                self.blend(x, y, colour, radius - d + 0.5)

    def polygon(self, points, colour, samples=4):
        for y in range(self.height):
            for x in range(self.width):
                hits = 0
                for sy in range(samples):
                    for sx in range(samples):
                        px = x + (sx + 0.5) / samples
                        py = y + (sy + 0.5) / samples
                        hits += inside(points, px, py)
                self.blend(x, y, colour, hits / (samples * samples))

    def rect(self, left, top, right, bottom, colour):
        for y in range(top, bottom):
            for x in range(left, right):
                self.blend(x, y, colour)

    def glyph(self, char, left, top, scale, colour):
        for row, line in enumerate(GLYPHS[char]):
            for column, mark in enumerate(line):
                if mark == "#":
                    self.rect(left + column * scale, top + row * scale,
                              left + (column + 1) * scale, top + (row + 1) * scale, colour)

    def save(self, name):
        raw = b"".join(
            b"\x00" + bytes(v for p in self.pixels[y * self.width:(y + 1) * self.width] for v in p)
            for y in range(self.height))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        png = b"\x89PNG\r\n\x1a\n"
        png += chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw, 9))
        png += chunk(b"IEND", b"")
        with open(os.path.join(HERE, name), "wb") as out:
            out.write(png)


def inside(points, x, y):
    result = False
    j = len(points) - 1
    for i, (xi, yi) in enumerate(points):
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            result = not result
        j = i
    return result


WHITE = (255, 255, 255, 255)
SHADOW = (0, 0, 0, 70)


def round_icon(name, colour, char, glyph_width):
    image = Image(32, 32)
    image.disc(16.8, 16.8, 14.5, SHADOW)
    image.disc(16, 16, 14.5, colour)
    image.glyph(char, 16 - glyph_width * 3 // 2, 6, 3, WHITE)
    image.save(name)


def warning_icon():
    image = Image(32, 32)
    image.polygon([(16.8, 3.0), (31.0, 29.8), (2.6, 29.8)], SHADOW)
    image.polygon([(16, 2.2), (30.2, 29.0), (1.8, 29.0)], (236, 178, 20, 255))
    image.glyph("!", 14, 9, 3, (40, 30, 0, 255))
    image.save("warning.png")


def product_icon():
    image = Image(32, 32)
    image.rect(3, 3, 30, 30, SHADOW)
    image.rect(2, 2, 29, 29, (34, 96, 74, 255))
    image.rect(4, 4, 27, 27, (52, 140, 108, 255))
    image.glyph("Z", 8, 5, 3, WHITE)
    image.save("product.png")


def splash():
    size = 150
    image = Image(size, size)
    for y in range(size):
        for x in range(size):
            t = (x + y) / (2.0 * size)
            image.blend(x, y, (int(28 + 40 * t), int(84 + 70 * t), int(70 + 40 * t), 255))
    # A few traces and pads, as on a schematic sheet.
    trace = (210, 236, 224, 255)
    for left, top, right, bottom in [(20, 30, 130, 33), (20, 30, 23, 120), (60, 60, 130, 63),
                                     (60, 60, 63, 120), (100, 90, 103, 130), (40, 118, 130, 121)]:
        image.rect(left, top, right, bottom, trace)
    for cx, cy in [(130, 31), (21, 120), (130, 61), (61, 120), (101, 130), (130, 119)]:
        image.disc(cx + 0.5, cy + 0.5, 5, trace)
    image.glyph("Z", 45, 22, 12, (255, 255, 255, 230))
    image.save("splash.png")


round_icon("information.png", (30, 100, 200, 255), "i", 4)
round_icon("note.png", (40, 150, 70, 255), "?", 5)
round_icon("error.png", (200, 40, 40, 255), "X", 5)
warning_icon()
product_icon()
splash()
