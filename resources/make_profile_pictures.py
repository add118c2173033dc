#!/usr/bin/env python3
"""Draws the pictures of Kiv's schedule profile dialogs and writes them as
PNG files beside this script:

    kiv/bitmap/139.png  the weekday buttons of the profile's second page,
                        seven 16 x 15 pictures, Sunday to Saturday: the
                        day's initial, the weekend's in red
    kiv/bitmap/140.png  the profile icon of the profile list, 16 x 16: a
                        calendar leaf with a clock

Both are drawn on magenta, which stands for transparent: the dialogs add
them to image lists with magenta as the mask colour.

Run from anywhere: python3 resources/make_profile_pictures.py [--zoom FOLDER].
Uses the shapes and the PNG writer of make_pictures.py; needs nothing
beyond the Python standard library.
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from make_pictures import (  # noqa: E402
    AMBER, GREEN_DARK, HERE, NAVY, NAVY_DEEP, NAVY_LIGHT, PAGE_LINE, RED, WHITE, Picture, ellipse, png, rect,
    rounded_rect, stroke, vertical_gradient, zoomed)
from make_sync_pictures import MAGENTA, keyed  # noqa: E402

# --- the weekday buttons: 5 x 7 capitals drawn twice as large --------------------

CAPITALS = {
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "W": ["10001", "10001", "10001", "10101", "10101", "11011", "10001"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
}

DAYS = "SMTWTFS"
WEEKEND = {0, 6}


def paint_capital(p, x, y, letter, colour, scale):
    for dy, row in enumerate(CAPITALS[letter]):
        for dx, mark in enumerate(row):
            if mark == "1":
                p.paint(rect(x + dx * scale, y + dy * scale, x + (dx + 1) * scale, y + (dy + 1) * scale), colour)


def draw_weekday_buttons():
    # Whole pixels only, so the letters are sharp on any button face.
    p = Picture(7 * 16, 15, MAGENTA)
    for day, letter in enumerate(DAYS):
        paint_capital(p, day * 16 + 3, 1, letter, RED if day in WEEKEND else NAVY_DEEP, 2)
    return p


# --- the profile icon -----------------------------------------------------------

def draw_profile_icon():
    p = Picture(16, 16)
    # The calendar leaf with its navy band and two rings.
    p.paint(rounded_rect(0.5, 1.5, 13.5, 14.5, 1.5), NAVY_DEEP)
    p.paint(rect(1.5, 5, 12.5, 13.5), WHITE)
    p.paint(rect(1.5, 2.5, 12.5, 5), vertical_gradient(2.5, NAVY_LIGHT, 5, NAVY))
    for x in (4, 9):
        p.paint(rect(x, 0.5, x + 1.5, 4), AMBER)
    for y in (7.5, 10.5):
        p.paint(rect(3, y, 11, y + 1), PAGE_LINE)
    # The clock in the lower right corner.
    p.paint(ellipse(11.5, 11.5, 4.4, 4.4), GREEN_DARK)
    p.paint(ellipse(11.5, 11.5, 3.4, 3.4), WHITE)
    p.paint(stroke([(11.5, 9.0), (11.5, 11.7), (13.4, 12.6)], 1.1), GREEN_DARK)
    return keyed(p, WHITE, MAGENTA)


# The pictures: file below this folder and drawing. Both keep no alpha: the
# magenta key is their transparency.
PICTURES = [
    ("kiv/bitmap/139.png", draw_weekday_buttons),
    ("kiv/bitmap/140.png", draw_profile_icon),
]


def main():
    zoom_folder = None
    if len(sys.argv) == 3 and sys.argv[1] == "--zoom":
        zoom_folder = sys.argv[2]
    for name, draw in PICTURES:
        picture = draw()
        path = os.path.join(HERE, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(png(picture, False))
        if zoom_folder:
            factor = max(1, 480 // max(picture.width, picture.height))
            with open(os.path.join(zoom_folder, name.replace("/", "-")), "wb") as out:
                out.write(png(zoomed(picture, factor), False))


if __name__ == "__main__":
    main()
