#pragma once
// Starting and ending a canvas's painter on an image. User-interface
// thread only.

#include <QFont>
#include <QImage>

#include "WinLib2/Qt/WidgetHandle.h"

namespace WinQt {

// A painter on image with exact pixels (no antialiasing) and font; null
// when the painter cannot begin on it.
Win::CanvasRep* BeginCanvas(QImage& image, const QFont& font);
// Ends the painter and deletes rep; rep becomes null.
void EndCanvas(Win::CanvasRep*& rep);

}  // namespace WinQt
