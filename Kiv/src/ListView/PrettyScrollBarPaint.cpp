// Drawing the scroll bar: arrow boxes with triangles, the track on either
// side of the thumb, and the thumb with three grip lines. Drawing failures
// are dropped: the bar draws what it can.

#include <vector>

#include "Kiv/src/ListView/PrettyScrollBar.h"
#include "WinLib2/Window/Canvas.h"

namespace {

constexpr Win::Colour kArrowFill{0, 12, 123};
constexpr Win::Colour kArrowPressed{123, 12, 0};
constexpr Win::Colour kFrame{255, 255, 255};
constexpr Win::Colour kTrackFill{192, 192, 192};
constexpr Win::Colour kThumbFill{0, 12, 123};
constexpr int kGripSpacing = 3;
constexpr int kGripInset = 3;

void FilledAndFramed(Win::Canvas& canvas, const Win::Rect& rect, Win::Colour fill) {
    Win::ErrorHolder dropped;
    canvas.SetPenColour(kFrame);
    canvas.SetBrushColour(fill);
    canvas.BoundedFilledRect(rect, dropped);
}

}  // namespace

bool PrettyScrollBar::OnPaint() {
    Win::ErrorHolder err;
    Win::PaintCanvas canvas(Window(), err);
    if (!err)
        Draw(canvas);
    return true;
}

void PrettyScrollBar::Draw(Win::Canvas& canvas) const {
    DrawArrowBox(canvas, Part::eFirstArrow);
    DrawArrowBox(canvas, Part::eSecondArrow);
    int trackBottom = TrackBottom(Length());
    ThumbPlace thumb = Thumb();
    if (thumb.length == 0) {
        DrawTrack(canvas, TrackTop(), trackBottom);
        return;
    }
    DrawTrack(canvas, TrackTop(), thumb.top);
    DrawTrack(canvas, thumb.top + thumb.length, trackBottom);
    DrawThumb(canvas, thumb);
}

void PrettyScrollBar::DrawArrowBox(Win::Canvas& canvas, Part arrow) const {
    bool first = arrow == Part::eFirstArrow;
    int start = first ? 0 : Length() - kArrowBoxSize;
    int end = start + kArrowBoxSize;
    FilledAndFramed(canvas, Span(start, end), _pressed == arrow ? kArrowPressed : kArrowFill);

    // The apex a third into the box on the pointing side, the base a third
    // from the other side, half a third in from each edge.
    int third = kArrowBoxSize / 3;
    int apex = first ? start + third : end - third;
    int base = first ? end - third : start + third;
    int breadth = Breadth();
    auto at = [this](int across, int along) {
        return _vertical ? Win::Point{across, along} : Win::Point{along, across};
    };
    std::vector<Win::Point> triangle{at(breadth / 2, apex), at(third / 2, base),
                                     at(breadth - third / 2, base)};
    Win::ErrorHolder dropped;
    canvas.SetPenColour(kFrame);
    canvas.SetBrushColour(kFrame);
    canvas.Polygon(triangle, dropped);
}

void PrettyScrollBar::DrawTrack(Win::Canvas& canvas, int start, int end) const {
    if (end > start)
        FilledAndFramed(canvas, Span(start, end), kTrackFill);
}

void PrettyScrollBar::DrawThumb(Win::Canvas& canvas, ThumbPlace thumb) const {
    Win::Rect rect = Span(thumb.top, thumb.top + thumb.length);
    FilledAndFramed(canvas, rect, kThumbFill);
    Win::Canvas::ClipGuard clip(canvas, rect);
    int centre = thumb.top + thumb.length / 2;
    Win::ErrorHolder dropped;
    for (int offset = -kGripSpacing; offset <= kGripSpacing; offset += kGripSpacing) {
        int along = centre + offset;
        if (_vertical)
            canvas.Line({kGripInset, along}, {Breadth() - kGripInset, along}, dropped);
        else
            canvas.Line({along, kGripInset}, {along, Breadth() - kGripInset}, dropped);
        dropped.Release();
    }
}
