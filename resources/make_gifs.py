#!/usr/bin/env python3
"""Draws the three pictures of the kiv: index page and writes them as GIF87a
files with a real LZW encoder, together with handler/GifResources.cpp, which
compiles them into the protocol handler as byte arrays.

Run from anywhere: python3 resources/make_gifs.py [--png FOLDER]
(--png also writes PNG previews for looking at the art.)
Needs nothing beyond the Python standard library.
"""

import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

# The palette: index page background first, then the art's colours; 16 entries.
PALETTE = [
    (0x0B, 0x14, 0x83),  # 0 page background (bgcolor 0B1483)
    (0xFF, 0xFF, 0xFF),  # 1 white
    (0x20, 0x20, 0x9D),  # 2 heading blue (20209D)
    (0x3A, 0x5B, 0xD9),  # 3 button rim
    (0x6E, 0x8E, 0xF0),  # 4 button face
    (0xA8, 0xC0, 0xFF),  # 5 button highlight
    (0x05, 0x0A, 0x4A),  # 6 shadow
    (0xF2, 0xB1, 0x34),  # 7 lark amber
    (0xD0, 0xD8, 0xF4),  # 8 pale line
    (0x00, 0x00, 0x00),  # 9 black
    (0x80, 0x80, 0x80),  # 10
    (0xC0, 0xC0, 0xC0),  # 11
    (0x40, 0x40, 0x40),  # 12
    (0x16, 0x26, 0xB0),  # 13 band
    (0x10, 0x1C, 0x9A),  # 14 band dark
    (0xFF, 0xE0, 0x90),  # 15 amber light
]

BACKGROUND, WHITE, HEADING, RIM, FACE, HIGHLIGHT, SHADOW, AMBER, PALE = range(9)
BAND, BAND_DARK, AMBER_LIGHT = 13, 14, 15

# 5 x 7 glyphs of the letters the art writes.
FONT = {
    " ": ["00000"] * 7,
    "-": ["00000", "00000", "00000", "11110", "00000", "00000", "00000"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "a": ["00000", "00000", "01110", "00001", "01111", "10001", "01111"],
    "b": ["10000", "10000", "10110", "11001", "10001", "10001", "11110"],
    "d": ["00001", "00001", "01101", "10011", "10001", "10001", "01111"],
    "e": ["00000", "00000", "01110", "10001", "11111", "10000", "01110"],
    "f": ["00110", "01001", "01000", "11100", "01000", "01000", "01000"],
    "i": ["00100", "00000", "01100", "00100", "00100", "00100", "01110"],
    "k": ["10000", "10000", "10010", "10100", "11000", "10100", "10010"],
    "l": ["01100", "00100", "00100", "00100", "00100", "00100", "01110"],
    "n": ["00000", "00000", "10110", "11001", "10001", "10001", "10001"],
    "o": ["00000", "00000", "01110", "10001", "10001", "10001", "01110"],
    "r": ["00000", "00000", "10110", "11001", "10000", "10000", "10000"],
    "v": ["00000", "00000", "10001", "10001", "10001", "01010", "00100"],
    "y": ["00000", "00000", "10001", "10001", "01111", "00001", "01110"],
}


class Canvas:
    def __init__(self, width, height, colour=BACKGROUND):
        self.width = width
        self.height = height
        self.pixels = [colour] * (width * height)

    def set(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y * self.width + x] = colour

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.set(x, y, colour)

    def disc(self, cx, cy, radius, colour):
        for y in range(self.height):
            for x in range(self.width):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= radius * radius:
                    self.set(x, y, colour)

    def ring_arc(self, cx, cy, inner, outer, start, end, colour):
        """Pixels between two radii whose angle (degrees, counter-clockwise
        from the right, y up) lies in [start, end)."""
        for y in range(self.height):
            for x in range(self.width):
                dx, dy = x + 0.5 - cx, cy - (y + 0.5)
                distance = math.hypot(dx, dy)
                angle = math.degrees(math.atan2(dy, dx)) % 360
                if inner <= distance <= outer and in_arc(angle, start, end):
                    self.set(x, y, colour)

    def triangle(self, points, colour):
        (ax, ay), (bx, by), (cx, cy) = points
        for y in range(self.height):
            for x in range(self.width):
                px, py = x + 0.5, y + 0.5
                d1 = (px - bx) * (ay - by) - (ax - bx) * (py - by)
                d2 = (px - cx) * (by - cy) - (bx - cx) * (py - cy)
                d3 = (px - ax) * (cy - ay) - (cx - ax) * (py - ay)
                negative = d1 < 0 or d2 < 0 or d3 < 0
                positive = d1 > 0 or d2 > 0 or d3 > 0
                if not (negative and positive):
                    self.set(x, y, colour)

    def text(self, x, y, words, colour, scale=1, spacing=1):
        for letter in words:
            glyph = FONT[letter]
            for row, bits in enumerate(glyph):
                for column, bit in enumerate(bits):
                    if bit == "1":
                        self.rect(x + column * scale, y + row * scale,
                                  x + (column + 1) * scale, y + (row + 1) * scale, colour)
            x += (5 + spacing) * scale

    @staticmethod
    def text_width(words, scale=1, spacing=1):
        return len(words) * (5 + spacing) * scale - spacing * scale


def in_arc(angle, start, end):
    start %= 360
    end %= 360
    if start <= end:
        return start <= angle < end
    return angle >= start or angle < end


def arrow_head(cx, cy, radius, angle, size, clockwise):
    """A triangle at the given angle of a circle, pointing along it."""
    a = math.radians(angle)
    px, py = cx + radius * math.cos(a), cy - radius * math.sin(a)
    # The tangent in screen coordinates for the direction of travel.
    tx, ty = (math.sin(a), math.cos(a)) if clockwise else (-math.sin(a), -math.cos(a))
    nx, ny = math.cos(a), -math.sin(a)
    tip = (px + tx * size, py + ty * size)
    left = (px + nx * size * 0.9, py + ny * size * 0.9)
    right = (px - nx * size * 0.9, py - ny * size * 0.9)
    return [tip, left, right]


def draw_sync():
    """58 x 58: a round button with two arrows circling each other."""
    c = Canvas(58, 58)
    c.disc(30, 30, 26, SHADOW)
    c.disc(29, 29, 26, RIM)
    c.disc(29, 29, 23, FACE)
    c.ring_arc(29, 29, 17, 22, 100, 170, HIGHLIGHT)
    # Two arcs of a circle, each ending in an arrow head, running clockwise.
    c.ring_arc(29, 29, 11, 15, 40, 170, WHITE)
    c.ring_arc(29, 29, 11, 15, 220, 350, WHITE)
    c.triangle(arrow_head(29, 29, 13, 40, 6, True), WHITE)
    c.triangle(arrow_head(29, 29, 13, 220, 6, True), WHITE)
    c.disc(29, 29, 3, AMBER)
    return c


def draw_activate():
    """150 x 58: the program's full name and the maker's name."""
    c = Canvas(150, 58)
    c.rect(0, 0, 150, 4, BAND)
    c.rect(0, 54, 150, 58, BAND)
    title = "Larkvale"
    width = Canvas.text_width(title, 3)
    left = (150 - width) // 2
    c.text(left + 1, 7, title, SHADOW, 3)
    c.text(left, 6, title, WHITE, 3)
    line = "off-line reader"
    c.text((150 - Canvas.text_width(line)) // 2, 32, line, AMBER_LIGHT)
    maker = "by Larkvale"
    c.text((150 - Canvas.text_width(maker)) // 2, 43, maker, PALE)
    return c


def draw_bottom():
    """208 x 14: the strip that closes the white channel table."""
    c = Canvas(208, 14)
    c.rect(0, 0, 208, 8, WHITE)
    for x in range(6):
        # Round off the two lower corners of the white part.
        for y in range(8):
            if (x + 0.5 - 6) ** 2 + (y + 0.5 - 2) ** 2 > 36 and y >= 2:
                c.set(x, y, BACKGROUND)
                c.set(207 - x, y, BACKGROUND)
    c.rect(12, 10, 196, 11, AMBER)
    return c


# --- GIF87a with LZW ---------------------------------------------------------

def lzw_encode(pixels, min_code_size):
    """The GIF variant of LZW: variable code width from min_code_size + 1 up
    to 12 bits, a clear code at the start and whenever the table is full,
    an end code last; codes packed least significant bit first."""
    clear = 1 << min_code_size
    end = clear + 1
    out = bytearray()
    bit_buffer = 0
    bit_count = 0

    def emit(code, width):
        nonlocal bit_buffer, bit_count
        bit_buffer |= code << bit_count
        bit_count += width
        while bit_count >= 8:
            out.append(bit_buffer & 0xFF)
            bit_buffer >>= 8
            bit_count -= 8

    def fresh_table():
        return {(i,): i for i in range(clear)}

    table = fresh_table()
    next_code = end + 1
    width = min_code_size + 1
    emit(clear, width)
    current = ()
    for pixel in pixels:
        candidate = current + (pixel,)
        if candidate in table:
            current = candidate
            continue
        emit(table[current], width)
        if next_code < 4096:
            table[candidate] = next_code
            next_code += 1
            if next_code > (1 << width) and width < 12:
                width += 1
        else:
            emit(clear, width)
            table = fresh_table()
            next_code = end + 1
            width = min_code_size + 1
        current = (pixel,)
    if current:
        emit(table[current], width)
    emit(end, width)
    if bit_count:
        out.append(bit_buffer & 0xFF)
    return bytes(out)


def lzw_decode(data, min_code_size, count):
    """The decoder, to check every picture before it is written."""
    clear = 1 << min_code_size
    end = clear + 1
    position = 0
    bit_buffer = 0
    bit_count = 0

    def read(width):
        nonlocal position, bit_buffer, bit_count
        while bit_count < width:
            bit_buffer |= data[position] << bit_count
            position += 1
            bit_count += 8
        code = bit_buffer & ((1 << width) - 1)
        bit_buffer >>= width
        bit_count -= width
        return code

    pixels = []
    width = min_code_size + 1
    table = []
    previous = None
    while True:
        code = read(width)
        if code == clear:
            table = [[i] for i in range(clear)] + [None, None]
            width = min_code_size + 1
            previous = None
            continue
        if code == end:
            break
        if code < len(table):
            entry = table[code]
            if previous is not None:
                table.append(previous + [entry[0]])
        else:
            entry = previous + [previous[0]]
            table.append(entry)
        pixels.extend(entry)
        previous = entry
        if len(table) == (1 << width) and width < 12:
            width += 1
    assert len(pixels) == count, (len(pixels), count)
    return pixels


def gif87a(canvas):
    bits = max(1, math.ceil(math.log2(len(PALETTE))))
    colours = PALETTE + [(0, 0, 0)] * ((1 << bits) - len(PALETTE))
    min_code_size = max(2, bits)
    data = lzw_encode(canvas.pixels, min_code_size)
    assert lzw_decode(data, min_code_size, len(canvas.pixels)) == canvas.pixels
    out = bytearray(b"GIF87a")
    out += struct.pack("<HHBBB", canvas.width, canvas.height, 0x80 | 0x70 | (bits - 1), 0, 0)
    for rgb in colours:
        out += bytes(rgb)
    out += b","
    out += struct.pack("<HHHHB", 0, 0, canvas.width, canvas.height, 0)
    out.append(min_code_size)
    for start in range(0, len(data), 255):
        block = data[start:start + 255]
        out.append(len(block))
        out += block
    out.append(0)
    out += b";"
    return bytes(out)


def png(canvas):
    rows = bytearray()
    for y in range(canvas.height):
        rows.append(0)
        for x in range(canvas.width):
            rows += bytes(PALETTE[canvas.pixels[y * canvas.width + x]])

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", canvas.width, canvas.height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows))) + \
        chunk(b"IEND", b"")


# The pictures: request name, resource number, drawing.
PICTURES = [
    ("bottom.gif", 102, draw_bottom),
    ("top-activate.gif", 103, draw_activate),
    ("top-sync.gif", 104, draw_sync),
]


def byte_array(name, data):
    lines = []
    for start in range(0, len(data), 16):
        lines.append("    " + ", ".join("0x%02X" % b for b in data[start:start + 16]) + ",")
    return "constexpr unsigned char %s[%d] = {\n%s\n};\n" % (name, len(data), "\n".join(lines))


def source_file(gifs):
    parts = [
        "// Generated by resources/make_gifs.py from the pictures it draws; do not edit.\n",
        '#include "handler/GifResources.h"\n\n',
        "namespace {\n\n",
    ]
    for (file_name, number, _), data in zip(PICTURES, gifs):
        parts.append("// %s, resource %d\n" % (file_name, number))
        parts.append(byte_array("kGif%d" % number, data))
        parts.append("\n")
    parts.append("}  // namespace\n\n")
    parts.append("GifResource FindGifResource(int number) {\n    switch (number) {\n")
    for _, number, _ in PICTURES:
        parts.append("    case %d:\n        return {kGif%d, sizeof kGif%d};\n" % (number, number, number))
    parts.append("    default:\n        return {nullptr, 0};\n    }\n}\n")
    return "".join(parts)


def main():
    preview = None
    if len(sys.argv) == 3 and sys.argv[1] == "--png":
        preview = sys.argv[2]
    gifs = []
    for file_name, _, draw in PICTURES:
        canvas = draw()
        data = gif87a(canvas)
        gifs.append(data)
        with open(os.path.join(HERE, file_name), "wb") as out:
            out.write(data)
        if preview:
            with open(os.path.join(preview, file_name[:-4] + ".png"), "wb") as out:
                out.write(png(canvas))
    with open(os.path.join(ROOT, "handler", "GifResources.cpp"), "w") as out:
        out.write(source_file(gifs))


if __name__ == "__main__":
    main()
