/*
 * Copies a rectangle of pixels from one canvas to another with Qt. The source must be an image
 * being painted on, since its pixels are read back; the destination only needs an active painter.
 */
#include <QImage>

#include "WinLib2/Qt/WidgetHandle.h"
#include "WinLib2/Window/Canvas.h"

namespace Win {
namespace {

QImage* ImageOf(CanvasRep* rep) {
    if (rep == nullptr || !rep->painter.isActive() || rep->device == nullptr ||
        rep->device->devType() != QInternal::Image)
        return nullptr;
    return static_cast<QImage*>(rep->device);
}

}  // namespace

void Blitter::BlitFrom(Canvas& source, Point sourceOrigin, ErrorHolder& err) {
    QImage* from = ImageOf(source.Rep());
    CanvasRep* to = _destination.Rep();
    if (from == nullptr || to == nullptr || !to->painter.isActive()) {
        RaiseFixedError(err, kBlitFailed);
        return;
    }
    // A copy first, so that a canvas may copy onto itself.
    QImage pixels = from->copy(sourceOrigin.x, sourceOrigin.y, _rect.Width(), _rect.Height());
    // Source mode replaces the target's pixels, alpha included, instead of blending. The old mode
    // is put back because later drawing uses the same painter.
    QPainter& painter = to->painter;
    QPainter::CompositionMode mode = painter.compositionMode();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(_rect.left, _rect.top), pixels);
    painter.setCompositionMode(mode);
}

}  // namespace Win
