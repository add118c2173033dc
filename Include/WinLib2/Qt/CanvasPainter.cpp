/*
 * Starts and ends the painter behind a canvas. The rep made by BeginCanvas points to the caller's
 * image, so the image must outlive it, and EndCanvas ends the painter before deleting the rep and
 * accepts null.
 */
#include "WinLib2/Qt/CanvasPainter.h"

namespace WinQt {

Win::CanvasRep* BeginCanvas(QImage& image, const QFont& font) {
    if (image.isNull())
        return nullptr;
    auto* rep = new Win::CanvasRep;
    rep->device = &image;
    if (!rep->painter.begin(&image)) {
        delete rep;
        return nullptr;
    }
    rep->painter.setRenderHint(QPainter::Antialiasing, false);
    rep->painter.setRenderHint(QPainter::TextAntialiasing, false);
    QFont exact = font;
    exact.setStyleStrategy(QFont::NoAntialias);
    rep->painter.setFont(exact);
    return rep;
}

void EndCanvas(Win::CanvasRep*& rep) {
    if (rep == nullptr)
        return;
    if (rep->painter.isActive())
        rep->painter.end();
    delete rep;
    rep = nullptr;
}

}  // namespace WinQt
