// The canvases on a window's backing image: PaintCanvas inside OnPaint,
// UpdateCanvas outside it. Both show the image again when they end.

#include "WinLib2/Qt/CanvasPainter.h"
#include "WinLib2/Qt/PaintSurface.h"
#include "WinLib2/Window/Canvas.h"

namespace Win {
namespace {

// Null when the handle is null or its widget has no paint surface; the constructors turn that into
// their error. The canvas starts with the widget's font.
CanvasRep* BeginOnWindow(Dow window) {
    QWidget* widget = WinQt::ToWidget(window.Handle());
    WinQt::PaintSurface* surface = widget ? WinQt::SurfaceOf(widget) : nullptr;
    return surface ? WinQt::BeginCanvas(surface->BackingImage(), widget->font()) : nullptr;
}

// A null rep means the constructor failed, so there is nothing to end or show.
void EndOnWindow(CanvasRep*& rep, Dow window) {
    if (rep == nullptr)
        return;
    // Drawing on the image must end before the image is shown. The window must still exist here,
    // because its surface is looked up again from the handle.
    WinQt::EndCanvas(rep);
    WinQt::SurfaceOf(WinQt::ToWidget(window.Handle()))->ShowBacking();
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

// A window without a surface gives a default Rect.
Win::Rect PaintCanvas::PaintRect() const {
    WinQt::PaintSurface* surface = WinQt::SurfaceOf(WinQt::ToWidget(_window.Handle()));
    return surface ? WinQt::FromQRect(surface->PaintRect()) : Win::Rect();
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
