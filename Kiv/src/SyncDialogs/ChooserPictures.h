#pragma once
// The pictures of the chooser (dialog 106), loaded when the dialog is made:
// the background, the two buttons normal and pressed, the three choice
// markers and the three override markers. A picture that does not load is
// left out of the drawing. User-interface thread only.

#include "WinLib2/Window/Bitmap.h"

struct ChooserPictures {
    ChooserPictures();

    Win::DisplayBitmap background;
    Win::DisplayBitmap synchronize;
    Win::DisplayBitmap synchronizePressed;
    Win::DisplayBitmap cancel;
    Win::DisplayBitmap cancelPressed;
    Win::DisplayBitmap choiceOn;
    Win::DisplayBitmap choiceOff;
    Win::DisplayBitmap choiceDisabled;
    Win::DisplayBitmap overrideKeep;
    Win::DisplayBitmap overrideOn;
    Win::DisplayBitmap overrideOff;

    // The marker of an override's value: keep for 0, on for 1, off for any other.
    const Win::DisplayBitmap& OverrideMarker(std::uint32_t override) const;
};

// Draws picture at origin when it is loaded; drawing failures are dropped.
void DrawPicture(Win::Canvas& canvas, const Win::DisplayBitmap& picture, Win::Point origin);
