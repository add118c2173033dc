// The canvases on a window's backing image: PaintCanvas inside OnPaint,
// UpdateCanvas outside it. Both show the image again when they end.

#include "WinLib2/Qt/CanvasPainter.h"
#include "WinLib2/Qt/PaintSurface.h"
#include "WinLib2/Window/Canvas.h"

namespace Win {
namespace {

CanvasRep* BeginOnWindow(Dow window) {
    QWidget* widget = Platform::ToWidget(window.Handle());
    Platform::PaintSurface* surface = widget ? Platform::SurfaceOf(widget) : nullptr;
    return surface ? Platform::BeginCanvas(surface->BackingImage(), widget->font()) : nullptr;
}

void EndOnWindow(CanvasRep*& rep, Dow window) {
    if (rep == nullptr)
        return;
    Platform::EndCanvas(rep);
    Platform::SurfaceOf(Platform::ToWidget(window.Handle()))->ShowBacking();
}

}  // namespace

PaintCanvas::PaintCanvas(Dow window, ErrorHolder& err) : _window(window) {
    _rep = BeginOnWindow(window);
    if (_rep == nullptr)
        RaiseFixedError(err, kPaintCanvasFailed);
}

PaintCanvas::~PaintCanvas() {
    EndOnWindow(_rep, _window);
}

Win::Rect PaintCanvas::PaintRect() const {
    Platform::PaintSurface* surface = Platform::SurfaceOf(Platform::ToWidget(_window.Handle()));
    return surface ? Platform::FromQRect(surface->PaintRect()) : Win::Rect();
}

UpdateCanvas::UpdateCanvas(Dow window, ErrorHolder& err) : _window(window) {
    _rep = BeginOnWindow(window);
    if (_rep == nullptr)
        RaiseFixedError(err, kUpdateCanvasFailed);
}

UpdateCanvas::~UpdateCanvas() {
    EndOnWindow(_rep, _window);
}

}  // namespace Win
