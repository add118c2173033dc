#!/usr/bin/env python3
"""Draws Kiv's pictures and writes them as PNG files beside this script:

    kiv/bitmap/101.png  the banner above the channel list, 240 x 55
    kiv/bitmap/116.png  the menu bar's tool strip, six 16 x 16 pictures
    kiv/icon/100.png    the program's icon, 48 x 48
    kiv/icon/113.png    the checked check box, 16 x 16
    kiv/icon/114.png    the unchecked check box, 16 x 16

Shapes are tested at 4 x 4 points of every pixel, so that edges are smooth;
shapes on whole pixel co-ordinates stay sharp.

Run from anywhere: python3 resources/make_pictures.py [--zoom FOLDER]
(--zoom also writes enlarged copies on a chequered ground for looking at
them). Needs nothing beyond the Python standard library.
"""

import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLES = 4

# The channel list's colours and the art's accents.
NAVY = (0, 12, 123)
NAVY_LIGHT = (28, 52, 168)
NAVY_DEEP = (0, 6, 72)
WHITE = (255, 255, 255)
PAPER = (244, 247, 255)
PAGE_LINE = (160, 176, 232)
COVER = (120, 150, 236)
SKY = (168, 192, 255)
AMBER = (242, 177, 52)
AMBER_DARK = (196, 120, 20)
BOX_FILL_TOP = (255, 255, 255)
BOX_FILL_BOTTOM = (220, 228, 252)
BLUE = (34, 92, 214)
BLUE_DARK = (16, 48, 140)
GREEN = (34, 150, 62)
GREEN_DARK = (18, 96, 36)
RED = (214, 40, 36)
RED_DARK = (130, 16, 14)
PINK = (240, 150, 170)
PINK_DARK = (170, 70, 96)
GREY = (110, 116, 136)


# --- shapes: a bounding box and a test of a point ------------------------------

class Shape:
    def __init__(self, box, test):
        self.box = box  # (x0, y0, x1, y1), may be fractional
        self.test = test

    def __or__(self, other):
        return Shape(union_box(self.box, other.box), lambda x, y: self.test(x, y) or other.test(x, y))

    def __sub__(self, other):
        return Shape(self.box, lambda x, y: self.test(x, y) and not other.test(x, y))

    def __and__(self, other):
        return Shape(self.box, lambda x, y: self.test(x, y) and other.test(x, y))

    def moved(self, dx, dy):
        x0, y0, x1, y1 = self.box
        return Shape((x0 + dx, y0 + dy, x1 + dx, y1 + dy), lambda x, y: self.test(x - dx, y - dy))


def union_box(a, b):
    return (min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), max(a[3], b[3]))


def rect(x0, y0, x1, y1):
    return Shape((x0, y0, x1, y1), lambda x, y: x0 <= x < x1 and y0 <= y < y1)


def rounded_rect(x0, y0, x1, y1, radius):
    def test(x, y):
        if not (x0 <= x < x1 and y0 <= y < y1):
            return False
        cx = min(max(x, x0 + radius), x1 - radius)
        cy = min(max(y, y0 + radius), y1 - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius
    return Shape((x0, y0, x1, y1), test)


def ellipse(cx, cy, rx, ry):
    return Shape((cx - rx, cy - ry, cx + rx, cy + ry),
                 lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1)


def polygon(points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]

    def test(x, y):
        inside = False
        j = len(points) - 1
        for i in range(len(points)):
            (xi, yi), (xj, yj) = points[i], points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                inside = not inside
            j = i
        return inside
    return Shape((min(xs), min(ys), max(xs), max(ys)), test)


def stroke(points, width):
    """A line through points, width wide, with round ends and joins."""
    half = width / 2
    segments = list(zip(points, points[1:])) or [(points[0], points[0])]
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]

    def test(x, y):
        for (ax, ay), (bx, by) in segments:
            dx, dy = bx - ax, by - ay
            length = dx * dx + dy * dy
            t = 0 if length == 0 else max(0, min(1, ((x - ax) * dx + (y - ay) * dy) / length))
            if (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= half * half:
                return True
        return False
    return Shape((min(xs) - half, min(ys) - half, max(xs) + half, max(ys) + half), test)


def arc_points(cx, cy, rx, ry, start, end, steps=48, y_up=False):
    """Points of an ellipse's arc from angle start to end (degrees,
    counter-clockwise from the right as seen); y_up for co-ordinates whose
    y grows upwards."""
    points = []
    for i in range(steps + 1):
        a = math.radians(start + (end - start) * i / steps)
        dy = ry * math.sin(a)
        points.append((cx + rx * math.cos(a), cy + dy if y_up else cy - dy))
    return points


def glyph_arc(cx, cy, rx, ry, start, end, steps):
    return arc_points(cx, cy, rx, ry, start, end, steps, y_up=True)


def arrow_head(tip, direction, length, width):
    """A triangle whose tip is at tip, pointing along direction (degrees,
    counter-clockwise from the right, y up)."""
    a = math.radians(direction)
    ux, uy = math.cos(a), -math.sin(a)
    bx, by = tip[0] - ux * length, tip[1] - uy * length
    nx, ny = -uy, ux
    return polygon([tip, (bx + nx * width / 2, by + ny * width / 2), (bx - nx * width / 2, by - ny * width / 2)])


# --- the picture: straight RGBA, shapes painted over ---------------------------

class Picture:
    def __init__(self, width, height, ground=None):
        self.width = width
        self.height = height
        colour = (0.0, 0.0, 0.0, 0.0) if ground is None else tuple(c / 255 for c in ground) + (1.0,)
        self.pixels = [list(colour) for _ in range(width * height)]

    def paint(self, shape, colour, opacity=1.0):
        """Paints shape in colour: an (r, g, b) or a function of (x, y)
        giving one."""
        x0, y0, x1, y1 = shape.box
        step = 1 / SAMPLES
        offsets = [(i + 0.5) * step for i in range(SAMPLES)]
        for py in range(max(0, math.floor(y0)), min(self.height, math.ceil(y1) + 1)):
            for px in range(max(0, math.floor(x0)), min(self.width, math.ceil(x1) + 1)):
                hits = sum(1 for oy in offsets for ox in offsets if shape.test(px + ox, py + oy))
                if hits:
                    rgb = colour(px + 0.5, py + 0.5) if callable(colour) else colour
                    self.blend(px, py, rgb, opacity * hits / (SAMPLES * SAMPLES))

    def blend(self, x, y, rgb, alpha):
        pixel = self.pixels[y * self.width + x]
        out_alpha = alpha + pixel[3] * (1 - alpha)
        if out_alpha <= 0:
            return
        for i in range(3):
            pixel[i] = (rgb[i] / 255 * alpha + pixel[i] * pixel[3] * (1 - alpha)) / out_alpha
        pixel[3] = out_alpha

    def bytes_at(self, x, y):
        return bytes(round(c * 255) for c in self.pixels[y * self.width + x])


def vertical_gradient(top_y, top, bottom_y, bottom):
    def colour(_x, y):
        t = max(0.0, min(1.0, (y - top_y) / (bottom_y - top_y)))
        return tuple(a + (b - a) * t for a, b in zip(top, bottom))
    return colour


# --- PNG -----------------------------------------------------------------------

def png_file(width, height, bit_depth, colour_type, rows):
    """A PNG file of width x height from its filtered rows (each row starts
    with its filter byte)."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", width, height, bit_depth, colour_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
            chunk(b"IEND", b""))


def png(picture, alpha):
    rows = bytearray()
    for y in range(picture.height):
        rows.append(0)
        for x in range(picture.width):
            rows += picture.bytes_at(x, y)[:4 if alpha else 3]
    return png_file(picture.width, picture.height, 8, 6 if alpha else 2, rows)


def zoomed(picture, factor):
    """An enlarged copy on a grey chequered ground, for looking at."""
    out = Picture(picture.width * factor, picture.height * factor)
    for y in range(out.height):
        for x in range(out.width):
            ground = 200 if ((x // 8) + (y // 8)) % 2 else 160
            r, g, b, a = picture.pixels[(y // factor) * picture.width + x // factor]
            out.pixels[y * out.width + x] = [c * a + ground / 255 * (1 - a) for c in (r, g, b)] + [1.0]
    return out


# --- the emblem: an open book with an arrow going down into it -----------------

def paint_emblem(p, ox, oy, size):
    """The emblem in a square of size pixels at (ox, oy)."""
    def at(x, y):
        return (ox + x * size / 44, oy + y * size / 44)

    def poly(points):
        return polygon([at(x, y) for x, y in points])

    s = size / 44
    left_page = [(22, 20)] + [(22 - 19 * t, 20 - 4 * math.sin(math.pi * t) - 2 * t) for t in
                              [i / 12 for i in range(1, 13)]] + [(3, 40)] + \
        [(3 + 19 * t, 40 - 3 * math.sin(math.pi * t) + 2 * t) for t in [i / 12 for i in range(1, 12)]] + [(22, 42)]
    right_page = [(44 - x, y) for x, y in left_page]
    cover = [(22, 23), (1, 19), (1, 42), (22, 45), (43, 42), (43, 19)]
    p.paint(poly(cover), COVER)
    p.paint(poly(left_page), vertical_gradient(oy, WHITE, oy + size, PAPER))
    p.paint(poly(right_page), vertical_gradient(oy, WHITE, oy + size, PAPER))
    p.paint(stroke([at(22, 20), at(22, 42)], 1.2 * s), PAGE_LINE)
    for row in range(4):
        y = 25 + row * 4
        for page in (1, -1):
            line = [at(22 - page * (x + 4), y - 2 * math.sin(math.pi * (x + 4) / 19) - 0.1 * (x + 4))
                    for x in range(0, 13, 3)]
            p.paint(stroke(line, 1.1 * s), PAGE_LINE)
    shaft = stroke([at(22, 1), at(22, 11)], 5 * s)
    head = poly([(12, 9), (32, 9), (22, 21)])
    p.paint((shaft | head).moved(0.6 * s, 0.8 * s), NAVY_DEEP, 0.6)
    p.paint(shaft | head, vertical_gradient(oy, AMBER, oy + 21 * s, AMBER_DARK))


# --- small text: 5 x 7 glyphs ----------------------------------------------------

FONT = {
    " ": ["00000"] * 7,
    "-": ["00000", "00000", "00000", "01110", "00000", "00000", "00000"],
    "a": ["00000", "00000", "01110", "00001", "01111", "10001", "01111"],
    "b": ["10000", "10000", "10110", "11001", "10001", "10001", "11110"],
    "d": ["00001", "00001", "01101", "10011", "10001", "10001", "01111"],
    "e": ["00000", "00000", "01110", "10001", "11111", "10000", "01110"],
    "f": ["00110", "01001", "01000", "11100", "01000", "01000", "01000"],
    "i": ["00100", "00000", "01100", "00100", "00100", "00100", "01110"],
    "l": ["01100", "00100", "00100", "00100", "00100", "00100", "01110"],
    "n": ["00000", "00000", "10110", "11001", "10001", "10001", "10001"],
    "o": ["00000", "00000", "01110", "10001", "10001", "10001", "01110"],
    "r": ["00000", "00000", "10110", "11001", "10000", "10000", "10000"],
    "w": ["00000", "00000", "10001", "10001", "10101", "10101", "01010"],
}


def paint_pixels(p, x, y, rows, colour):
    for dy, row in enumerate(rows):
        for dx, mark in enumerate(row):
            if mark in "#1":
                p.paint(rect(x + dx, y + dy, x + dx + 1, y + dy + 1), colour)


def small_text_width(words):
    return len(words) * 6 - 1


def paint_small_text(p, x, y, words, colour):
    for letter in words:
        paint_pixels(p, x, y, FONT[letter], colour)
        x += 6


# --- the title: letters drawn as strokes ---------------------------------------

# Each letter: its advance and its strokes, in units with y up from the
# baseline; x-height 14, ascenders 21.
TITLE_LETTERS = {
    "L": (14, [[(1.5, 21), (1.5, 0), (12, 0)]]),
    "a": (16, [glyph_arc(7, 7, 5.6, 6.8, 0, 360, 40), [(12.6, 14), (12.6, 0)]]),
    "r": (10, [[(1.5, 14), (1.5, 0)], glyph_arc(8.5, 6, 7, 7.8, 165, 95, 16)[1:] + [(9.5, 13.8)]]),
    "k": (13, [[(1.5, 21), (1.5, 0)], [(11, 14), (1.5, 5.2)], [(5, 8.4), (11.5, 0)]]),
    "v": (14, [[(0.8, 14), (6.8, 0), (12.8, 14)]]),
    "l": (6, [[(1.5, 21), (1.5, 0)]]),
    "e": (15, [[(1.4, 7.2), (12.8, 7.2)] + glyph_arc(7.1, 7, 5.7, 6.8, 0, 318, 40)]),
}


def title_shapes(text, x, baseline, scale, width):
    shapes = []
    for letter in text:
        advance, strokes = TITLE_LETTERS[letter]
        shape = None
        for points in strokes:
            line = stroke([(x + px * scale, baseline - py * scale) for px, py in points], width)
            shape = line if shape is None else shape | line
        shapes.append(shape)
        x += advance * scale
    return shapes


def title_width(text, scale):
    return sum(TITLE_LETTERS[letter][0] for letter in text) * scale


# --- the pictures ----------------------------------------------------------------

def draw_banner():
    p = Picture(240, 55, NAVY)
    p.paint(rect(0, 0, 240, 55), vertical_gradient(0, NAVY_LIGHT, 40, NAVY))
    p.paint(ellipse(30, 28, 27, 27), SKY, 0.10)
    paint_emblem(p, 8, 5, 44)
    for shape in title_shapes("Larkvale", 64, 34, 1.35, 3.7):
        p.paint(shape.moved(1, 1.2), NAVY_DEEP, 0.8)
        p.paint(shape, WHITE)
    p.paint(rect(64, 38, 232, 39), SKY, 0.5)
    paint_small_text(p, 232 - small_text_width("off-line web reader"), 42, "off-line web reader", SKY)
    return p


# The tick, pixel by pixel: crisper at this size than any drawn line.
TICK = [
    ".......#",
    "......##",
    ".....###",
    "#...###.",
    "##.###..",
    "#####...",
    ".###....",
    "..#.....",
]


def draw_check_box(checked):
    p = Picture(16, 16)
    p.paint(rounded_rect(2, 2, 14, 14, 1.5), NAVY)
    p.paint(rect(3, 3, 13, 13), vertical_gradient(3, BOX_FILL_TOP, 13, BOX_FILL_BOTTOM))
    if checked:
        paint_pixels(p, 4, 4, TICK, NAVY)
    return p


def tool_synchronize(p, x):
    """Two arrows chasing each other round a circle, clockwise."""
    cx, cy, radius = x + 8, 8, 4.8
    for start, end, colour in ((170, 70, GREEN), (350, 250, BLUE)):
        p.paint(stroke(arc_points(cx, cy, radius, radius, start, end, 24), 2.2), colour)
        a = math.radians(end)
        base = (cx + radius * math.cos(a), cy - radius * math.sin(a))
        direction = end - 90
        d = math.radians(direction)
        tip = (base[0] + 4.2 * math.cos(d), base[1] - 4.2 * math.sin(d))
        p.paint(arrow_head(tip, direction, 4.6, 6.6), colour)


def tool_new_channel(p, x):
    page = polygon([(x + 2, 1), (x + 9, 1), (x + 13, 5), (x + 13, 15), (x + 2, 15)])
    p.paint(page, GREY)
    p.paint(polygon([(x + 3, 2), (x + 8.5, 2), (x + 12, 5.5), (x + 12, 14), (x + 3, 14)]), WHITE)
    p.paint(polygon([(x + 8, 1), (x + 9, 1), (x + 13, 5), (x + 13, 6), (x + 8, 6)]), GREY)
    p.paint(polygon([(x + 9, 2.4), (x + 11.6, 5), (x + 9, 5)]), PAPER)
    for row in (8, 10, 12):
        p.paint(rect(x + 4, row, x + 9, row + 1), PAGE_LINE)
    p.paint(ellipse(x + 11.5, 11.5, 4.5, 4.5), GREEN_DARK)
    p.paint(ellipse(x + 11.5, 11.5, 3.6, 3.6), GREEN)
    p.paint(rect(x + 11, 9, x + 12, 14) | rect(x + 9, 11, x + 14, 12), WHITE)


def tool_clear_channels(p, x):
    def slanted(points):
        return polygon([(x + px, py) for px, py in points])
    p.paint(rect(x + 1, 14, x + 15, 15), GREY)
    body = slanted([(1.5, 10), (8.5, 3), (14.5, 9), (7.5, 16)])
    p.paint(body, PINK_DARK)
    p.paint(slanted([(2.9, 10), (8.5, 4.4), (13.1, 9), (7.5, 14.6)]), PINK)
    band = slanted([(1.5, 10), (5, 6.5), (11, 12.5), (7.5, 16)])
    p.paint(band, BLUE_DARK)
    p.paint(slanted([(2.9, 10), (5, 7.9), (9.6, 12.5), (7.5, 14.6)]), BLUE)


def tool_delete_channels(p, x):
    cross = stroke([(x + 3.5, 3.5), (x + 12.5, 12.5)], 3.4) | stroke([(x + 12.5, 3.5), (x + 3.5, 12.5)], 3.4)
    p.paint(cross, RED_DARK)
    inner = stroke([(x + 3.5, 3.5), (x + 12.5, 12.5)], 2.0) | stroke([(x + 12.5, 3.5), (x + 3.5, 12.5)], 2.0)
    p.paint(inner, RED)


def paint_arrow(p, x, up):
    def flip(points):
        return [(x + px, py if up else 16 - py) for px, py in points]
    outline = polygon(flip([(8, 1), (15, 8), (11, 8), (11, 15), (5, 15), (5, 8), (1, 8)]))
    inner = polygon(flip([(8, 2.5), (12.6, 7), (10, 7), (10, 14), (6, 14), (6, 7), (3.4, 7)]))
    p.paint(outline, BLUE_DARK)
    p.paint(inner, vertical_gradient(1, SKY, 15, BLUE) if up else vertical_gradient(1, BLUE, 15, SKY))


def draw_tool_strip():
    p = Picture(96, 16)
    tools = [tool_synchronize, tool_new_channel, tool_clear_channels, tool_delete_channels,
             lambda q, x: paint_arrow(q, x, True), lambda q, x: paint_arrow(q, x, False)]
    for index, tool in enumerate(tools):
        tool(p, index * 16)
    return p


def draw_program_icon():
    p = Picture(48, 48)
    p.paint(rounded_rect(1, 1, 47, 47, 8), NAVY_DEEP)
    p.paint(rounded_rect(2, 2, 46, 46, 7), vertical_gradient(2, NAVY_LIGHT, 46, NAVY))
    paint_emblem(p, 7, 6, 34)
    return p


# The pictures: file below this folder, drawing, whether it keeps transparency.
PICTURES = [
    ("kiv/bitmap/101.png", draw_banner, False),
    ("kiv/bitmap/116.png", draw_tool_strip, True),
    ("kiv/icon/100.png", draw_program_icon, True),
    ("kiv/icon/113.png", lambda: draw_check_box(True), True),
    ("kiv/icon/114.png", lambda: draw_check_box(False), True),
]


def main():
    zoom_folder = None
    if len(sys.argv) == 3 and sys.argv[1] == "--zoom":
        zoom_folder = sys.argv[2]
    for name, draw, alpha in PICTURES:
        picture = draw()
        path = os.path.join(HERE, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(png(picture, alpha))
        if zoom_folder:
            factor = max(1, 480 // max(picture.width, picture.height))
            with open(os.path.join(zoom_folder, name.replace("/", "-")), "wb") as out:
                out.write(png(zoomed(picture, factor), False))


if __name__ == "__main__":
    main()
