#pragma once
// Draws a picture on a canvas through its painter, blending the picture's
// transparent parts with what is there.

#include <QImage>

#include "WinLib2/Window/Canvas.h"
#include "WinLib2/Window/Geometry.h"

namespace WinQt {

// No when the canvas has no painter at work (nothing is drawn then).
bool DrawImage(Win::Canvas& canvas, Win::Point origin, const QImage& image);

}  // namespace WinQt
