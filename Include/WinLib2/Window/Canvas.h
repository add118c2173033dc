#pragma once
// The canvas family: drawing on a window, on its device outside painting,
// and on a bitmap in memory, and copying between them. Every drawing
// operation hands up its failure with the texts below; painters drop them.
// Coordinates are the target's pixels. User-interface thread only.

#include <string_view>
#include <vector>

#include "Base/Exception.h"
#include "WinLib2/Window/Dow.h"
#include "WinLib2/Window/Geometry.h"

namespace Win {

inline constexpr FixedException kPaintCanvasFailed{u"PaintCanvas: failed to obtain device context"};
inline constexpr FixedException kUpdateCanvasFailed{u"UpdateCanvas: failed to obtain device context"};
inline constexpr FixedException kMemCanvasFailed{u"MemCanvas: failed to obtain device context"};
inline constexpr FixedException kBlitFailed{u"Blitter::BlitFrom: failed to perform a bit block transfer"};
inline constexpr FixedException kLineFailed{u"Canvas::Line: failed to draw a line"};
inline constexpr FixedException kRectFailed{u"Canvas::Rect: failed to draw a rectangle"};
inline constexpr FixedException kFilledRectFailed{u"Canvas::FilledRect: failed to draw a filled rectangle"};
inline constexpr FixedException kBoundedFilledRectFailed{u"Canvas::BoundedFilledRect: failed to draw a filled rectangle"};
inline constexpr FixedException kTextFailed{u"Canvas::Text: failed to draw a text string"};
inline constexpr FixedException kTextSizeFailed{u"Canvas::GetTextSize: failed to determine text size"};
inline constexpr FixedException kCharSizeFailed{u"Canvas::GetCharSize: failed to determine text metrics"};

class CanvasRep;  // the window system's painter on a device
class DdBitmap;

class Canvas {
public:
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool IsValid() const { return _rep != nullptr; }
    CanvasRep* Rep() const { return _rep; }

    // The pen draws lines and outlines (1 pixel wide), the brush fills.
    void SetPenColour(Colour colour);
    void SetBrushColour(Colour colour);
    void SetTextColour(Colour colour);
    // Text is drawn over what is there (transparent) or on a filled box.
    void SetTransparentText(bool transparent);
    // A font of pointSize points, bold or not; the window's font when not set.
    void SetFont(int pointSize, bool bold);

    // A line from one point to the other, the end point left out.
    void Line(Point from, Point to, ErrorHolder& err);
    // The outline through the four corners with the pen; the right and
    // bottom edges one pixel inside the rectangle.
    void Rect(const Win::Rect& rect, ErrorHolder& err);
    // The rectangle filled with the brush, no outline.
    void FilledRect(const Win::Rect& rect, ErrorHolder& err);
    // Filled with the brush and outlined with the pen.
    void BoundedFilledRect(const Win::Rect& rect, ErrorHolder& err);
    // A rounded rectangle with corners of ellipse size diameter, filled with
    // the brush and outlined with the pen.
    void RoundRect(const Win::Rect& rect, int diameter, ErrorHolder& err);
    // A polygon filled with the brush and outlined with the pen.
    void Polygon(const std::vector<Point>& points, ErrorHolder& err);
    // The text with its top-left corner at origin, one line.
    void Text(Point origin, std::u16string_view text, ErrorHolder& err);
    void GetTextSize(std::u16string_view text, Size& size, ErrorHolder& err);
    // The average character width and the line height (height plus
    // external leading) of the current font.
    void GetCharSize(int& averageWidth, int& lineHeight, ErrorHolder& err);

    // Narrows the clip region to a rectangle for the guard's life.
    class ClipGuard {
    public:
        ClipGuard(Canvas& canvas, const Win::Rect& rect);
        ~ClipGuard();
        ClipGuard(const ClipGuard&) = delete;
        ClipGuard& operator=(const ClipGuard&) = delete;

    private:
        Canvas& _canvas;
    };

protected:
    Canvas() = default;
    ~Canvas();
    CanvasRep* _rep = nullptr;
};

// Painting a window in its OnPaint: draws on the window's own buffer, which
// the window system shows when painting ends.
class PaintCanvas : public Canvas {
public:
    PaintCanvas(Dow window, ErrorHolder& err);
    ~PaintCanvas();
    // The part of the window that needs painting.
    Win::Rect PaintRect() const;

private:
    Dow _window;
};

// Drawing on a window outside OnPaint; shown when the canvas ends.
class UpdateCanvas : public Canvas {
public:
    UpdateCanvas(Dow window, ErrorHolder& err);
    ~UpdateCanvas();

private:
    Dow _window;
};

// Drawing on a bitmap in memory, compatible with another canvas; the bitmap
// must outlive the canvas.
class MemCanvas : public Canvas {
public:
    MemCanvas(Canvas& compatible, DdBitmap& bitmap, ErrorHolder& err);
    ~MemCanvas();
};

// A destination rectangle on a canvas that copies from another canvas.
class Blitter {
public:
    Blitter(Canvas& destination, const Win::Rect& rect) : _destination(destination), _rect(rect) {}
    // Copies the rectangle's size from source at sourceOrigin (a straight
    // copy of the pixels).
    void BlitFrom(Canvas& source, Point sourceOrigin, ErrorHolder& err);

private:
    Canvas& _destination;
    Win::Rect _rect;
};

}  // namespace Win
