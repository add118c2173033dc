/*
 * Opens a canvas that paints into a bitmap's image and ends it with the object.
 */
#include "WinLib2/Qt/CanvasPainter.h"
#include "WinLib2/Window/Bitmap.h"
#include "WinLib2/Window/Canvas.h"

namespace Win {

MemCanvas::MemCanvas(Canvas& compatible, DdBitmap& bitmap, ErrorHolder& err) {
    BitmapRep* picture = bitmap.Rep();
    CanvasRep* other = compatible.Rep();
    // Only the font is taken from the other canvas, and only while its painter is active.
    QFont font = other && other->painter.isActive() ? other->painter.font() : QFont();
    _rep = picture ? WinQt::BeginCanvas(picture->image, font) : nullptr;
    if (_rep == nullptr)
        RaiseFixedError(err, kMemCanvasFailed);
}

MemCanvas::~MemCanvas() {
    WinQt::EndCanvas(_rep);
}

}  // namespace Win
