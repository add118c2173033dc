/*
 * Draws with whatever painter the canvas already has running, and never begins one itself.
 */
#include "WinLib2/Qt/DrawImage.h"

#include "WinLib2/Qt/WidgetHandle.h"

namespace WinQt {

bool DrawImage(Win::Canvas& canvas, Win::Point origin, const QImage& image) {
    Win::CanvasRep* rep = canvas.Rep();
    if (rep == nullptr || !rep->painter.isActive())
        return false;
    // The canvas may be in another drawing mode; it is put back afterwards so that later drawing
    // is unaffected.
    const QPainter::CompositionMode mode = rep->painter.compositionMode();
    rep->painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    rep->painter.drawImage(QPoint(origin.x, origin.y), image);
    rep->painter.setCompositionMode(mode);
    return true;
}

}  // namespace WinQt
