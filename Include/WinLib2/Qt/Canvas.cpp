/*
 * Draws lines, shapes and text through the QPainter in the canvas's rep, and measures text with
 * that painter's font. Colours and the text mode are only stored in the rep; the drawing calls
 * turn them into a pen, brush or fill when they run, so a change affects later drawing alone. The
 * drawing and measuring calls first ask ActivePainter and raise a fixed error when there is none,
 * while the setters then quietly do nothing.
 */
#include "WinLib2/Window/Canvas.h"

#include <QFontMetrics>
#include <QPolygon>

#include "WinLib2/Qt/CanvasPainter.h"

namespace Win {
namespace {

// Null both for a canvas without a rep and for one whose painter is not running, so callers need a
// single test.
QPainter* ActivePainter(CanvasRep* rep) {
    return rep != nullptr && rep->painter.isActive() ? &rep->painter : nullptr;
}

// A 1-pixel pen that leaves out a line's end point.
QPen PenOf(const CanvasRep& rep) {
    QPen pen(WinQt::ToQColor(rep.pen), 1);
    pen.setCapStyle(Qt::FlatCap);
    // QPen joins lines with a bevel by default, which would cut the corners of outlines.
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// The outline of rect for a 1-pixel pen: its right and bottom edges one
// pixel inside.
QRect OutlineOf(const Win::Rect& rect) {
    // Qt's outline covers one pixel more than the rectangle's size: left 10 and width 10 become a
    // QRect of width 9, drawn on pixels 10 to 19.
    return QRect(rect.left, rect.top, rect.Width() - 1, rect.Height() - 1);
}

QString ToQString(std::u16string_view text) {
    // The length is passed because a view need not end in a zero.
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

Canvas::~Canvas() {
    WinQt::EndCanvas(_rep);
}

void Canvas::SetPenColour(Colour colour) {
    if (_rep)
        _rep->pen = colour;
}

void Canvas::SetBrushColour(Colour colour) {
    if (_rep)
        _rep->brush = colour;
}

void Canvas::SetTextColour(Colour colour) {
    if (_rep)
        _rep->text = colour;
}

void Canvas::SetTransparentText(bool transparent) {
    if (_rep)
        _rep->transparentText = transparent;
}

void Canvas::SetFont(int pointSize, bool bold) {
    // Unlike the colours, the font lives in the painter, so it can only be set while that is
    // active.
    QPainter* painter = ActivePainter(_rep);
    if (painter == nullptr)
        return;
    // Starting from the current font keeps its family and the no-antialias strategy that
    // BeginCanvas gave it.
    QFont font = painter->font();
    font.setPointSize(pointSize);
    font.setBold(bold);
    painter->setFont(font);
}

void Canvas::Line(Point from, Point to, ErrorHolder& err) {
    QPainter* painter = ActivePainter(_rep);
    if (painter == nullptr) {
        RaiseFixedError(err, kLineFailed);
        return;
    }
    painter->setPen(PenOf(*_rep));
    painter->drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
}

void Canvas::Rect(const Win::Rect& rect, ErrorHolder& err) {
    QPainter* painter = ActivePainter(_rep);
    if (painter == nullptr) {
        RaiseFixedError(err, kRectFailed);
        return;
    }
    // An empty rectangle is no error; unchecked, a width of 0 would reach Qt as -1.
    if (rect.IsEmpty())
        return;
    painter->setPen(PenOf(*_rep));
    // Clears the brush that RoundRect or Polygon may have left, which would fill the inside.
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(OutlineOf(rect));
}

void Canvas::FilledRect(const Win::Rect& rect, ErrorHolder& err) {
    QPainter* painter = ActivePainter(_rep);
    if (painter == nullptr) {
        RaiseFixedError(err, kFilledRectFailed);
        return;
    }
    painter->fillRect(WinQt::ToQRect(rect), WinQt::ToQColor(_rep->brush));
}

void Canvas::BoundedFilledRect(const Win::Rect& rect, ErrorHolder& err) {
    QPainter* painter = ActivePainter(_rep);
    if (painter == nullptr) {
        RaiseFixedError(err, kBoundedFilledRectFailed);
        return;
    }
    if (rect.IsEmpty())
        return;
    // The fill covers the edge pixels too, so the outline has to come after it.
    painter->fillRect(WinQt::ToQRect(rect), WinQt::ToQColor(_rep->brush));
    painter->setPen(PenOf(*_rep));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(OutlineOf(rect));
}

void Canvas::RoundRect(const Win::Rect& rect, int diameter, ErrorHolder& err) {
    QPainter* painter = ActivePainter(_rep);
    if (painter == nullptr) {
        RaiseFixedError(err, kBoundedFilledRectFailed);
        return;
    }
    if (rect.IsEmpty())
        return;
    painter->setPen(PenOf(*_rep));
    painter->setBrush(WinQt::ToQColor(_rep->brush));
    // Qt takes radii, and dividing by 2.0 keeps the half: a diameter of 5 gives 2.5.
    painter->drawRoundedRect(OutlineOf(rect), diameter / 2.0, diameter / 2.0);
}

void Canvas::Polygon(const std::vector<Point>& points, ErrorHolder& err) {
    QPainter* painter = ActivePainter(_rep);
    if (painter == nullptr) {
        RaiseFixedError(err, kBoundedFilledRectFailed);
        return;
    }
    QPolygon polygon;
    for (Point p : points)
        polygon << QPoint(p.x, p.y);
    painter->setPen(PenOf(*_rep));
    painter->setBrush(WinQt::ToQColor(_rep->brush));
    // Qt closes the shape itself, so the first point need not be repeated at the end.
    painter->drawPolygon(polygon);
}

void Canvas::Text(Point origin, std::u16string_view text, ErrorHolder& err) {
    QPainter* painter = ActivePainter(_rep);
    if (painter == nullptr) {
        RaiseFixedError(err, kTextFailed);
        return;
    }
    QString shown = ToQString(text);
    QFontMetrics metrics = painter->fontMetrics();
    // Opaque text gets a box in the brush colour, as wide as the text's advance and one font
    // height tall, painted before the letters.
    if (!_rep->transparentText) {
        QRect box(origin.x, origin.y, metrics.horizontalAdvance(shown), metrics.height());
        painter->fillRect(box, WinQt::ToQColor(_rep->brush));
    }
    painter->setPen(WinQt::ToQColor(_rep->text));
    // Qt places text by its baseline but origin is the top left corner: y 20 with an ascent of 12
    // draws at 32.
    painter->drawText(QPoint(origin.x, origin.y + metrics.ascent()), shown);
}

void Canvas::GetTextSize(std::u16string_view text, Size& size, ErrorHolder& err) {
    QPainter* painter = ActivePainter(_rep);
    if (painter == nullptr) {
        RaiseFixedError(err, kTextSizeFailed);
        return;
    }
    QFontMetrics metrics = painter->fontMetrics();
    size = {metrics.horizontalAdvance(ToQString(text)), metrics.height()};
}

void Canvas::GetCharSize(int& averageWidth, int& lineHeight, ErrorHolder& err) {
    QPainter* painter = ActivePainter(_rep);
    if (painter == nullptr) {
        RaiseFixedError(err, kCharSizeFailed);
        return;
    }
    QFontMetrics metrics = painter->fontMetrics();
    averageWidth = metrics.averageCharWidth();
    // A negative leading counts as 0: height 14 with leading 2 gives 16, with leading -1 it gives
    // 14.
    lineHeight = metrics.height() + std::max(metrics.leading(), 0);
}

Canvas::ClipGuard::ClipGuard(Canvas& canvas, const Win::Rect& rect) : _canvas(canvas) {
    if (QPainter* painter = ActivePainter(_canvas._rep)) {
        painter->save();
        // Intersecting means that a nested guard can only narrow the clip. Guards must end in
        // reverse order, since each restore() undoes the latest save().
        painter->setClipRect(WinQt::ToQRect(rect), Qt::IntersectClip);
    }
}

Canvas::ClipGuard::~ClipGuard() {
    // Restoring the saved state brings back the clip region; a font chosen
    // meanwhile stays.
    if (QPainter* painter = ActivePainter(_canvas._rep)) {
        // Read before restore(), which also brings back the font of the time of save().
        QFont font = painter->font();
        painter->restore();
        painter->setFont(font);
    }
}

}  // namespace Win
