#!/usr/bin/env python3
"""Writes the seed pictures of the picture fuzz targets into corpus/pict_convert and
corpus/pict_play beside this script.

Each seed is one byte choosing how the target reads the rest (0: a Macintosh-order picture),
one byte for the playback target's transform, then a picture in the Macintosh order holding
records of most kinds. The seeds are committed; run this again only to change them.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def word(*values):
    return b"".join(struct.pack(">h", v) for v in values)


def long(value):
    return struct.pack(">I", value & 0xFFFFFFFF)


def text(characters):
    data = characters.encode("latin-1")
    return bytes([len(data)]) + data


def private(kind, data):
    return b"\xa1" + word(kind, 4 + len(data)) + b"ZKPC" + data


def picture(frame, records):
    body = word(*frame) + b"\x11\x01" + b"".join(records) + b"\xff"
    return word(2 + len(body)) + body


CLIP = b"\x01" + word(10, 0, 0, 60, 80)
SEEDS = {
    "patterns": picture((0, 0, 60, 80), [
        CLIP,
        b"\x0a" + bytes.fromhex("8822882288228822"),
        b"\x34" + word(2, 2, 30, 40),
        b"\x38",
        b"\x09" + bytes.fromhex("ff00ff00ff00ff00"),
        b"\x07" + word(2, 2),
        b"\x08" + word(10),
        b"\x31" + word(10, 10, 50, 70),
        b"\x02" + bytes.fromhex("0000000000000000"),
        b"\x3a",
        b"\x33" + word(5, 5, 15, 15),
        b"\xa0" + word(130),
    ]),
    "text": picture((0, 0, 60, 120), [
        CLIP,
        b"\x2c" + word(11, 2) + text("DejaVu Sans"),
        private(3999, b"DejaVu Sans\x00"),
        b"\x04\x01",
        b"\x0d" + word(12),
        b"\x05" + word(1),
        private(3998, word(90)),
        b"\x0e" + long(205),
        private(3997, long(0x01FF0000)),
        b"\x0f" + long(30),
        private(3996, long(0xAA000001)),
        b"\x28" + word(20, 5) + text("Zelkor\r"),
        b"\x29\x10" + text("dh"),
        b"\x2a\x08" + text("dv"),
        b"\x2b\x04\x04" + text("both"),
        b"\x03" + word(4),
        private(3995, word(40, 10, 5, 0x21, -5) + b"in\nr\x00"),
    ]),
    "shapes": picture((0, 0, 60, 80), [
        CLIP,
        b"\x20" + word(1, 1, 20, 30),
        b"\x21" + word(40, 5),
        b"\x22" + word(10, 10) + bytes([5, 0xFB]),
        b"\x23" + bytes([0xF0, 3]),
        b"\x0b" + word(8, 12),
        b"\x44" + word(5, 5, 40, 60),
        b"\x48",
        b"\x54" + word(10, 20, 50, 70),
        b"\x58",
        b"\x64" + word(0, 0, 40, 40, 45, 180),
        b"\x60" + word(0, 0, 40, 40, 90, -90),
        b"\x68" + word(0, 360),
        b"\x74" + word(22, 1, 1, 50, 70, 1, 1, 50, 70, 20, 60),
        b"\x70" + word(22, 1, 1, 50, 70, 1, 1, 50, 70, 20, 60),
        b"\x78",
        b"\x84" + word(10, 0, 0, 10, 10),
        b"\x0c" + word(3, 4),
        b"\x10" + word(1, 1, 1, 1),
    ]),
    "bitmaps": picture((0, 0, 16, 16), [
        CLIP,
        b"\x90" + word(2, 0, 0, 2, 16, 0, 0, 2, 16, 0, 0, 2, 16, 0) + b"\xaa\x55\x55\xaa",
        b"\x2e" + word(4) + b"\x00\x01\x02\x03",
        b"\xa2" + word(2) + b"\x00\x00",
        b"\xd0" + long(3) + b"abc",
        b"\xa1" + word(100, 5) + b"hello",
        b"\x98" + word(2, 0, 0, 2, 16, 0, 0, 2, 16, 0, 0, 2, 16, 0) + b"\x02\xaa\x55\x02\x55\xaa",
    ]),
}

for target in ("corpus/pict_convert", "corpus/pict_play"):
    folder = os.path.join(HERE, target)
    os.makedirs(folder, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(b"\x00\x03" + data)
