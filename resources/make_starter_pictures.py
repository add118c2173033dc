#!/usr/bin/env python3
"""Draws KivStarter's pictures and writes them as PNG files below
resources/starter/:

    bitmap/101.png  the menu: the program's name, and a ball cut into four
                    slices captioned READ CHANNELS, SYNCHRONIZATION,
                    EDIT CHANNELS, ADD CHANNEL, 240 x 320
    bitmap/105.png, 102.png, 103.png, 112.png
                    each slice pressed, as large as its hit rectangle
    bitmap/107.png, 110.png, 109.png, 113.png
                    each slice's hit mask, 1 bit: black on the slice
    bitmap/114.png  the emblem that fades in when a choice is taken
    bitmap/115.png  its mask, 1 bit: black on the emblem's disc

and the starter's desktop icon, resources/desktop/larkvale-kivstarter.png
(48 x 48). Masks are made from the same shapes as the pictures: a pixel is
black when the shape holds its centre.

Run from anywhere: python3 resources/make_starter_pictures.py [--zoom FOLDER]
Needs nothing beyond the Python standard library; shapes, colours and the
PNG writer come from make_pictures.py beside it.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import make_pictures as art  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))

# The ball, in window pixels, and the rows of its four slices (top
# inclusive, bottom exclusive). The gaps between slices lie in the rows
# that neighbouring hit rectangles share.
BALL_X, BALL_Y, BALL_R = 119, 188, 96
SLICE_ROWS = [(92, 151), (153, 190), (193, 229), (232, 284)]

# Each choice: caption, slice, hit rectangle (left, top, width, height),
# pressed picture's and hit mask's resource numbers.
CHOICES = [
    ("READ CHANNELS", 0, (26, 92, 186, 61), 105, 107),
    ("SYNCHRONIZATION", 1, (23, 151, 192, 41), 102, 110),
    ("EDIT CHANNELS", 2, (23, 192, 192, 39), 103, 109),
    ("ADD CHANNEL", 3, (32, 230, 174, 54), 112, 113),
]

# The emblem that fades in: its disc, in window pixels.
EMBLEM_LEFT, EMBLEM_TOP, EMBLEM_SIZE = 35, 106, 166

GROUND_TOP = (8, 20, 92)
GROUND_BOTTOM = (0, 4, 40)
SLICE_LIGHT = (96, 140, 242)
SLICE_DARK = (14, 34, 140)
PRESSED_LIGHT = (255, 214, 120)
PRESSED_DARK = (206, 122, 18)
CAPTION_SHADOW = (0, 8, 60)
RIM = (150, 180, 255)


# --- capitals drawn as strokes, cap height 10 units, y up --------------------

def arc(cx, cy, rx, ry, start, end, steps=20):
    return art.glyph_arc(cx, cy, rx, ry, start, end, steps)


CAPITALS = {
    " ": (5, []),
    "A": (9.5, [[(0.6, 0), (4.4, 10), (8.2, 0)], [(1.9, 3.6), (6.9, 3.6)]]),
    "C": (9.5, [arc(4.7, 5, 4.0, 4.9, 48, 312, 28)]),
    "D": (9.5, [[(3.6, 0), (0.9, 0), (0.9, 10), (3.6, 10)] + arc(3.6, 5, 4.4, 5, 90, -90, 20)[1:]]),
    "E": (8.5, [[(7.2, 10), (0.9, 10), (0.9, 0), (7.2, 0)], [(0.9, 5.1), (6.0, 5.1)]]),
    "H": (9.5, [[(0.9, 0), (0.9, 10)], [(7.6, 0), (7.6, 10)], [(0.9, 5), (7.6, 5)]]),
    "I": (3.6, [[(0.9, 0), (0.9, 10)]]),
    "L": (8, [[(0.9, 10), (0.9, 0), (6.8, 0)]]),
    "N": (9.8, [[(0.9, 0), (0.9, 10), (7.8, 0), (7.8, 10)]]),
    "O": (10.4, [arc(4.9, 5, 4.1, 4.9, 0, 360, 36)]),
    "R": (9, [[(0.9, 0), (0.9, 10), (4.4, 10)] + arc(4.4, 7.4, 2.9, 2.6, 90, -90, 14)[1:] + [(0.9, 4.8)],
              [(4.0, 4.8), (7.4, 0)]]),
    "S": (8.6, [arc(4.1, 7.5, 3.2, 2.5, 28, 270, 18) + arc(4.1, 2.5, 3.4, 2.5, 90, -152, 18)[1:]]),
    "T": (8.6, [[(0.2, 10), (8.0, 10)], [(4.1, 10), (4.1, 0)]]),
    "Y": (8.8, [[(0.2, 10), (4.2, 4.8), (8.2, 10)], [(4.2, 4.8), (4.2, 0)]]),
    "Z": (8.6, [[(0.7, 10), (7.8, 10), (0.7, 0), (7.9, 0)]]),
}
CAPTION_STROKE = 1.75


def caption_width(text):
    return sum(CAPITALS[letter][0] for letter in text) - 1


def caption_shape(text, centre_x, baseline):
    x = centre_x - caption_width(text) / 2
    shape = None
    for letter in text:
        advance, strokes = CAPITALS[letter]
        for points in strokes:
            line = art.stroke([(x + px, baseline - py) for px, py in points], CAPTION_STROKE)
            shape = line if shape is None else shape | line
        x += advance
    return shape


# --- the menu ------------------------------------------------------------------

def ball():
    return art.ellipse(BALL_X, BALL_Y, BALL_R, BALL_R)


def slice_shape(index):
    top, bottom = SLICE_ROWS[index]
    return ball() & art.rect(BALL_X - BALL_R, top, BALL_X + BALL_R, bottom)


def ball_light(light, dark):
    """A sphere's shading: light from the upper left, dark at the rim."""
    hx, hy = BALL_X - 38, BALL_Y - 46

    def colour(x, y):
        t = min(1.0, math.hypot(x - hx, y - hy) / (BALL_R * 1.7))
        t = t ** 0.9
        return tuple(a + (b - a) * t for a, b in zip(light, dark))
    return colour


def caption_baseline(index):
    top, bottom = SLICE_ROWS[index]
    if index == 0:
        return bottom - 12  # under the small emblem, where the cap is wide
    if index == 3:
        return top + 17
    return (top + bottom) // 2 + 5


def paint_slice(p, index, pressed):
    shape = slice_shape(index)
    if pressed:
        p.paint(shape, ball_light(PRESSED_LIGHT, PRESSED_DARK))
        text_colour, shadow = art.NAVY_DEEP, (255, 240, 200)
    else:
        p.paint(shape, ball_light(SLICE_LIGHT, SLICE_DARK))
        text_colour, shadow = art.WHITE, CAPTION_SHADOW
    top, _ = SLICE_ROWS[index]
    p.paint(shape & art.rect(0, top, 240, top + 1.5), art.WHITE, 0.25)
    text = CHOICES[index][0]
    caption = caption_shape(text, BALL_X, caption_baseline(index))
    p.paint(caption.moved(0.8, 0.9), shadow, 0.7)
    p.paint(caption, text_colour)
    if index == 0:
        art.paint_emblem(p, BALL_X - 14, top + 9, 28)
    if index == 3:
        plus = art.rect(BALL_X - 1.5, 256, BALL_X + 1.5, 274) | art.rect(BALL_X - 9, 263.5, BALL_X + 9, 266.5)
        p.paint(plus.moved(0.8, 0.9), shadow, 0.7)
        p.paint(plus, text_colour)


def draw_ground():
    p = art.Picture(240, 320, GROUND_BOTTOM)
    p.paint(art.rect(0, 0, 240, 320), art.vertical_gradient(0, GROUND_TOP, 320, GROUND_BOTTOM))
    p.paint(art.ellipse(BALL_X, BALL_Y, BALL_R + 22, BALL_R + 22), art.SKY, 0.05)
    p.paint(art.ellipse(BALL_X, BALL_Y, BALL_R + 10, BALL_R + 10), art.SKY, 0.06)
    rim = art.ellipse(BALL_X, BALL_Y, BALL_R + 3, BALL_R + 3) - art.ellipse(BALL_X, BALL_Y, BALL_R + 1.5,
                                                                              BALL_R + 1.5)
    p.paint(rim, RIM, 0.45)
    scale = 1.45
    left = (240 - art.title_width("Larkvale", scale)) / 2
    for shape in art.title_shapes("Larkvale", left, 46, scale, 3.9):
        p.paint(shape.moved(1, 1.3), art.NAVY_DEEP, 0.9)
        p.paint(shape, art.WHITE)
    words = "off-line web reader"
    art.paint_small_text(p, (240 - art.small_text_width(words)) // 2, 56, words, art.SKY)
    return p


_menu = []


def draw_menu():
    """The menu; drawn once, each call gives a copy of its own."""
    if not _menu:
        p = draw_ground()
        for index in range(4):
            paint_slice(p, index, pressed=False)
        _menu.append(p)
    return crop(_menu[0], 0, 0, 240, 320)


def crop(picture, left, top, width, height):
    out = art.Picture(width, height)
    for y in range(height):
        for x in range(width):
            out.pixels[y * width + x] = list(picture.pixels[(top + y) * picture.width + left + x])
    return out


def draw_pressed(index):
    p = draw_menu()
    paint_slice(p, index, pressed=True)
    left, top, width, height = CHOICES[index][2]
    return crop(p, left, top, width, height)


# --- the emblem that fades in -------------------------------------------------

def emblem_disc():
    r = EMBLEM_SIZE / 2
    return art.ellipse(r, r, r, r)


def draw_fade_emblem():
    size = EMBLEM_SIZE
    r = size / 2
    p = art.Picture(size, size, GROUND_BOTTOM)
    p.paint(emblem_disc(), art.NAVY_DEEP)
    p.paint(art.ellipse(r, r, r - 3, r - 3), art.vertical_gradient(0, art.WHITE, size, (200, 214, 250)))
    p.paint(art.ellipse(r, r, r - 9, r - 9) - art.ellipse(r, r, r - 11, r - 11), art.NAVY_LIGHT, 0.8)
    p.paint(art.ellipse(r, r, r - 14, r - 14), art.vertical_gradient(0, art.SKY, size, art.NAVY_LIGHT), 0.35)
    art.paint_emblem(p, r - 50, r - 66, 100)
    scale = 0.8
    left = r - art.title_width("Larkvale", scale) / 2
    for shape in art.title_shapes("Larkvale", left, size - 22, scale, 2.2):
        p.paint(shape, art.NAVY)
    return p


# --- the starter's desktop icon ----------------------------------------------

def draw_starter_icon():
    p = art.Picture(48, 48)
    p.paint(art.rounded_rect(1, 1, 47, 47, 8), art.NAVY_DEEP)
    p.paint(art.rounded_rect(2, 2, 46, 46, 7), art.vertical_gradient(2, GROUND_TOP, 46, GROUND_BOTTOM))
    cx, cy, radius = 24, 24.5, 18.5
    light = (cx - 8, cy - 9)
    rows = [(6, 16.5), (18, 23.5), (25, 30.5), (32, 43)]
    for number, (top, bottom) in enumerate(rows):
        shape = art.ellipse(cx, cy, radius, radius) & art.rect(0, top, 48, bottom)
        ends = (PRESSED_LIGHT, PRESSED_DARK) if number == 0 else (SLICE_LIGHT, SLICE_DARK)

        def colour(x, y, ends=ends):
            t = min(1.0, math.hypot(x - light[0], y - light[1]) / (radius * 1.7))
            return tuple(a + (b - a) * t for a, b in zip(*ends))
        p.paint(shape, colour)
    return p


# --- writing -----------------------------------------------------------------

def mask_png(shape, left, top, width, height):
    """A 1-bit grey PNG: black (0) where shape holds the pixel's centre
    (window co-ordinates, the mask's corner at left, top), white elsewhere."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        bits = 0
        for x in range(width):
            white = not shape.test(left + x + 0.5, top + y + 0.5)
            bits = (bits << 1) | white
            if x % 8 == 7:
                rows.append(bits)
                bits = 0
        if width % 8:
            rows.append(bits << (8 - width % 8))
    return art.png_file(width, height, 1, 0, rows)


def outputs():
    """The files: path below resources/, a function giving the bytes, and
    the picture when there is one to look at."""
    files = [("starter/bitmap/101.png", draw_menu, False)]
    for _caption, index, (left, top, width, height), pressed, mask in CHOICES:
        files.append(("starter/bitmap/%d.png" % pressed, lambda i=index: draw_pressed(i), False))
        files.append(("starter/bitmap/%d.png" % mask,
                      lambda i=index, l=left, t=top, w=width, h=height: mask_png(slice_shape(i), l, t, w, h),
                      None))
    files.append(("starter/bitmap/114.png", draw_fade_emblem, False))
    files.append(("starter/bitmap/115.png",
                  lambda: mask_png(emblem_disc(), 0, 0, EMBLEM_SIZE, EMBLEM_SIZE), None))
    files.append(("desktop/larkvale-kivstarter.png", draw_starter_icon, True))
    return files


def main():
    zoom_folder = None
    if len(sys.argv) == 3 and sys.argv[1] == "--zoom":
        zoom_folder = sys.argv[2]
    for name, make, alpha in outputs():
        made = make()
        path = os.path.join(HERE, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(made if alpha is None else art.png(made, alpha))
        if zoom_folder and alpha is not None:
            factor = max(1, 480 // max(made.width, made.height))
            with open(os.path.join(zoom_folder, name.replace("/", "-")), "wb") as out:
                out.write(art.png(art.zoomed(made, factor), False))


if __name__ == "__main__":
    main()
