#!/usr/bin/env python3
"""Draws the pictures of Kiv's synchronization dialogs and writes them as
PNG files beside this script:

    kiv/bitmap/134.png  the channel rows' states, four 13 x 13 pictures
                        (waiting, being synchronized, done, failed) on
                        magenta, which stands for transparent
    kiv/bitmap/124.png  the chooser's background, 240 x 270
    kiv/bitmap/130.png  the chooser's "Synchronize" button, 124 x 21, and
    kiv/bitmap/131.png  the same pressed
    kiv/bitmap/125.png  the chooser's "Cancel" button, 91 x 21, and
    kiv/bitmap/126.png  the same pressed
    kiv/bitmap/129.png  the chooser's markers, 10 x 10: the current choice,
    kiv/bitmap/128.png  another choice, a choice that cannot be made,
    kiv/bitmap/127.png
    kiv/bitmap/143.png  an override that keeps the channel's own option,
    kiv/bitmap/142.png  one that switches it on, one that switches it off
    kiv/bitmap/141.png

The chooser's texts are not in the background: the dialog writes them
beside its markers, where its tap areas are.

Run from anywhere: python3 resources/make_sync_pictures.py [--zoom FOLDER].
Uses the shapes and the PNG writer of make_pictures.py; needs nothing
beyond the Python standard library.
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from make_pictures import (  # noqa: E402
    AMBER, BLUE, BLUE_DARK, GREEN, GREEN_DARK, GREY, HERE, NAVY, NAVY_DEEP, NAVY_LIGHT, PAGE_LINE, PAPER,
    RED, RED_DARK, SKY, WHITE, Picture, arc_points, arrow_head, ellipse, paint_emblem, paint_pixels, png,
    rect, rounded_rect, stroke, vertical_gradient, zoomed)

MAGENTA = (255, 0, 255)
LIGHT_GREY = (196, 200, 212)
PALE_BLUE = (226, 234, 255)


# --- the state images ------------------------------------------------------------

def state_waiting(p, x):
    """A clock face: the channel waits for its turn."""
    p.paint(ellipse(x + 6.5, 6.5, 5.6, 5.6), GREY)
    p.paint(ellipse(x + 6.5, 6.5, 4.5, 4.5), WHITE)
    p.paint(stroke([(x + 6.5, 3.4), (x + 6.5, 6.7), (x + 8.9, 8.2)], 1.2), GREY)


def state_synchronizing(p, x):
    """Two arrows round a circle, as on the Synchronize tool button."""
    cx, cy, radius = x + 6.5, 6.5, 4.0
    for start, end, colour in ((170, 60, GREEN), (350, 240, BLUE)):
        p.paint(stroke(arc_points(cx, cy, radius, radius, start, end, 20), 1.8), colour)
        points = arc_points(cx, cy, radius, radius, end, end, 1)
        base = points[0]
        direction = end - 90
        tip = arc_points(base[0], base[1], 3.2, 3.2, direction, direction, 1)[0]
        p.paint(arrow_head(tip, direction, 3.6, 5.0), colour)


def state_done(p, x):
    """A green disc with a white tick."""
    p.paint(ellipse(x + 6.5, 6.5, 6.0, 6.0), GREEN_DARK)
    p.paint(ellipse(x + 6.5, 6.5, 5.0, 5.0), GREEN)
    p.paint(stroke([(x + 3.6, 6.8), (x + 5.7, 8.9), (x + 9.6, 4.4)], 1.7), WHITE)


def state_failed(p, x):
    """A red disc with a white exclamation mark."""
    p.paint(ellipse(x + 6.5, 6.5, 6.0, 6.0), RED_DARK)
    p.paint(ellipse(x + 6.5, 6.5, 5.0, 5.0), RED)
    p.paint(rect(x + 5.7, 3, x + 7.3, 7.8), WHITE)
    p.paint(rect(x + 5.7, 8.9, x + 7.3, 10.5), WHITE)


def keyed(picture, ground, key):
    """The picture on ground where it is drawn, key where it is (nearly)
    empty: the look of a keyed bitmap on a list of that ground colour."""
    out = Picture(picture.width, picture.height, key)
    for i, (r, g, b, a) in enumerate(picture.pixels):
        if a >= 0.15:
            out.pixels[i] = [c * a + ground_part / 255 * (1 - a) for c, ground_part in zip((r, g, b), ground)] + [1.0]
    return out


def draw_state_images():
    p = Picture(52, 13)
    for index, draw in enumerate((state_waiting, state_synchronizing, state_done, state_failed)):
        draw(p, index * 13)
    return keyed(p, WHITE, MAGENTA)


# --- small text for the buttons: 5 x 7 glyphs ------------------------------------

GLYPHS = {
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "C": ["01110", "10001", "10000", "10000", "10000", "10001", "01110"],
    "a": ["00000", "00000", "01110", "00001", "01111", "10001", "01111"],
    "c": ["00000", "00000", "01110", "10000", "10000", "10001", "01110"],
    "e": ["00000", "00000", "01110", "10001", "11111", "10000", "01110"],
    "h": ["10000", "10000", "10110", "11001", "10001", "10001", "10001"],
    "i": ["00100", "00000", "01100", "00100", "00100", "00100", "01110"],
    "l": ["01100", "00100", "00100", "00100", "00100", "00100", "01110"],
    "n": ["00000", "00000", "10110", "11001", "10001", "10001", "10001"],
    "o": ["00000", "00000", "01110", "10001", "10001", "10001", "01110"],
    "r": ["00000", "00000", "10110", "11001", "10000", "10000", "10000"],
    "y": ["00000", "00000", "10001", "10001", "01111", "00001", "01110"],
    "z": ["00000", "00000", "11111", "00010", "00100", "01000", "11111"],
}


def text_width(words):
    return len(words) * 6 - 1


def paint_text(p, x, y, words, colour):
    for letter in words:
        paint_pixels(p, x, y, GLYPHS[letter], colour)
        x += 6


# --- the buttons --------------------------------------------------------------------

def draw_button(width, words, primary, pressed):
    """A rounded button on white: the main one filled in navy, the other
    outlined; pressed, both darken and their text moves down a pixel."""
    p = Picture(width, 21, WHITE)
    outline = rounded_rect(0, 0, width, 21, 5)
    inner = rounded_rect(1, 1, width - 1, 20, 4)
    if primary:
        top, bottom = (NAVY, NAVY_DEEP) if pressed else (NAVY_LIGHT, NAVY)
        p.paint(outline, NAVY_DEEP)
        p.paint(inner, vertical_gradient(1, top, 20, bottom))
        ink = SKY if pressed else WHITE
    else:
        top, bottom = (SKY, PALE_BLUE) if pressed else (WHITE, PALE_BLUE)
        p.paint(outline, NAVY)
        p.paint(inner, vertical_gradient(1, top, 20, bottom))
        ink = NAVY_DEEP if pressed else NAVY
    shift = 1 if pressed else 0
    paint_text(p, (width - text_width(words)) // 2, 7 + shift, words, ink)
    return p


# --- the markers ----------------------------------------------------------------------

def draw_choice_marker(current, enabled=True):
    p = Picture(10, 10)
    ring = GREY if not enabled else NAVY
    p.paint(ellipse(5, 5, 4.8, 4.8), ring)
    p.paint(ellipse(5, 5, 3.7, 3.7), WHITE if enabled else PAPER)
    if current:
        p.paint(ellipse(5, 5, 2.2, 2.2), NAVY)
    return p


def draw_override_marker(state):
    """Keep: a grey dash; on: a green tick; off: a red cross."""
    p = Picture(10, 10)
    edge, fill = {"keep": (GREY, LIGHT_GREY), "on": (GREEN_DARK, GREEN), "off": (RED_DARK, RED)}[state]
    p.paint(rounded_rect(0, 0, 10, 10, 2), edge)
    p.paint(rounded_rect(1, 1, 9, 9, 1.5), fill)
    if state == "keep":
        p.paint(rect(2.5, 4.4, 7.5, 5.6), WHITE)
    elif state == "on":
        p.paint(stroke([(2.4, 5.2), (4.2, 7.0), (7.6, 3.0)], 1.5), WHITE)
    else:
        p.paint(stroke([(3, 3), (7, 7)], 1.5) | stroke([(7, 3), (3, 7)], 1.5), WHITE)
    return p


# --- the background -----------------------------------------------------------------

# Where the dialog places its texts and tap areas; the cards hold them.
BAND_HEIGHT = 40
CHOICE_CARD = (8, 48, 232, 148)
OVERRIDE_CARD = (8, 156, 232, 244)


def paint_card(p, box):
    x0, y0, x1, y1 = box
    p.paint(rounded_rect(x0 + 1, y0 + 2, x1 + 1, y1 + 2, 6), NAVY_DEEP, 0.12)
    p.paint(rounded_rect(x0, y0, x1, y1, 6), PAGE_LINE)
    p.paint(rounded_rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, 5), vertical_gradient(y0, WHITE, y1, PAPER))
    p.paint(rect(x0 + 10, y0 + 22, x1 - 10, y0 + 23), PAGE_LINE, 0.7)


def draw_background():
    p = Picture(240, 270, WHITE)
    p.paint(rect(0, 0, 240, BAND_HEIGHT), vertical_gradient(0, NAVY_LIGHT, BAND_HEIGHT, NAVY))
    p.paint(ellipse(22, 20, 19, 19), SKY, 0.10)
    paint_emblem(p, 6, 4, 32)
    p.paint(rect(0, BAND_HEIGHT, 240, BAND_HEIGHT + 2), AMBER, 0.9)
    paint_card(p, CHOICE_CARD)
    paint_card(p, OVERRIDE_CARD)
    return p


# The pictures: file below this folder and drawing.
PICTURES = [
    ("kiv/bitmap/134.png", draw_state_images),
    ("kiv/bitmap/124.png", draw_background),
    ("kiv/bitmap/130.png", lambda: draw_button(124, "Synchronize", True, False)),
    ("kiv/bitmap/131.png", lambda: draw_button(124, "Synchronize", True, True)),
    ("kiv/bitmap/125.png", lambda: draw_button(91, "Cancel", False, False)),
    ("kiv/bitmap/126.png", lambda: draw_button(91, "Cancel", False, True)),
    ("kiv/bitmap/129.png", lambda: draw_choice_marker(True)),
    ("kiv/bitmap/128.png", lambda: draw_choice_marker(False)),
    ("kiv/bitmap/127.png", lambda: draw_choice_marker(False, enabled=False)),
    ("kiv/bitmap/143.png", lambda: draw_override_marker("keep")),
    ("kiv/bitmap/142.png", lambda: draw_override_marker("on")),
    ("kiv/bitmap/141.png", lambda: draw_override_marker("off")),
]

# Pictures drawn on magenta keep no alpha: the key is their transparency.
OPAQUE = {"kiv/bitmap/134.png", "kiv/bitmap/124.png", "kiv/bitmap/130.png", "kiv/bitmap/131.png",
          "kiv/bitmap/125.png", "kiv/bitmap/126.png"}


def main():
    zoom_folder = None
    if len(sys.argv) == 3 and sys.argv[1] == "--zoom":
        zoom_folder = sys.argv[2]
    for name, draw in PICTURES:
        picture = draw()
        path = os.path.join(HERE, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(png(picture, name not in OPAQUE))
        if zoom_folder:
            factor = max(1, 480 // max(picture.width, picture.height))
            with open(os.path.join(zoom_folder, name.replace("/", "-")), "wb") as out:
                out.write(png(zoomed(picture, factor), False))


if __name__ == "__main__":
    main()
