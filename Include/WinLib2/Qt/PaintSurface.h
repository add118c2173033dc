#pragma once
// A widget that paints through a backing image of its own size: canvases
// draw on the image, and the widget's paint event shows it. Framework
// windows are paint surfaces; any other widget may be one.

#include <QImage>
#include <QRect>
#include <QWidget>

namespace WinQt {

class PaintSurface {
public:
    virtual ~PaintSurface() = default;
    // The image canvases draw on; as large as the widget.
    virtual QImage& BackingImage() = 0;
    // The part that the running paint handler repaints.
    virtual QRect PaintRect() const = 0;
    // Asks for the backing image to be shown again soon.
    virtual void ShowBacking() = 0;
};

inline PaintSurface* SurfaceOf(QWidget* widget) {
    return dynamic_cast<PaintSurface*>(widget);
}

}  // namespace WinQt
