/*
 * Turns pen and timer events into scroll requests to the parent, and holds the range, page and
 * position that the thumb is placed by. OnLButtonDown sorts a press with PartAt into an arrow
 * press, a thumb drag or a single page request; OnLButtonUp ends the first two. For arrows and
 * track the bar leaves its own position alone and moves only when SetScrollInfo brings a new one,
 * while a drag updates the position itself before it tells the parent.
 */
#include "Kiv/src/ListView/PrettyScrollBar.h"

#include "WinLib2/Window/Maker.h"
#include "WinLib2/Window/Messages.h"

namespace {

constexpr int kRepeatTimer = 1;
constexpr int kRepeatMilliseconds = 100;

}  // namespace

void PrettyScrollBar::SetScrollInfo(const ScrollInfo& info) {
    if (info.mask & kSifRange) {
        _range.minimum = info.minimum;
        _range.maximum = info.maximum;
    }
    if (info.mask & kSifPage)
        _range.page = info.page;
    if (info.mask & kSifPos)
        _range.position = info.position;
    Window().Invalidate();
}

bool PrettyScrollBar::OnCreate(const Win::CreateData&, bool&) {
    _vertical = (Win::ControlStyle(Window()) & kSbsVert) != 0;
    return true;
}

bool PrettyScrollBar::OnSize(int, int, int) {
    Window().Invalidate();
    return true;
}

int PrettyScrollBar::Length() const {
    Win::Rect client = Window().ClientRect();
    return _vertical ? client.Height() : client.Width();
}

int PrettyScrollBar::Breadth() const {
    Win::Rect client = Window().ClientRect();
    return _vertical ? client.Width() : client.Height();
}

Win::Rect PrettyScrollBar::Span(int start, int end) const {
    if (_vertical)
        return {0, start, Breadth(), end};
    return {start, 0, end, Breadth()};
}

// During a drag the thumb stands where the pen put it, not where the position would place it.
// Positions are coarser than pixels, so a thumb placed by position would jump between steps under
// the pen.
ThumbPlace PrettyScrollBar::Thumb() const {
    ThumbPlace thumb = ThumbGeometry(_range, Length());
    if (_dragging)
        thumb.top = _dragTop;
    return thumb;
}

// Only the coordinate along the bar counts, so a pen that strays sideways is still on the same
// part. For a bar 100 long, 0 to 17 is the first arrow, 18 to 81 the track and 82 to 99 the second
// arrow. Without a thumb the track answers eNone and a press there does nothing.
PrettyScrollBar::Part PrettyScrollBar::PartAt(Win::Point p) const {
    int along = Along(p);
    int length = Length();
    if (along < 0 || along >= length)
        return Part::eNone;
    if (along < TrackTop())
        return Part::eFirstArrow;
    if (along >= TrackBottom(length))
        return Part::eSecondArrow;
    ThumbPlace thumb = Thumb();
    if (thumb.length == 0)
        return Part::eNone;
    if (along < thumb.top)
        return Part::eTrackBefore;
    return along < thumb.top + thumb.length ? Part::eThumb : Part::eTrackAfter;
}

void PrettyScrollBar::Send(int request, int position) {
    Win::SendVScroll(Window().Parent(), request, position, Window());
}

void PrettyScrollBar::Redraw() {
    Window().Invalidate();
    Window().Update();
}

bool PrettyScrollBar::OnLButtonDown(int x, int y, unsigned) {
    _pen = {x, y};
    Part part = PartAt(_pen);
    switch (part) {
        case Part::eFirstArrow:
        case Part::eSecondArrow:
            Window().CaptureMouse();
            _pressed = part;
            // Paints the pressed colour at once, before the parent gets the first request.
            Redraw();
            Send(part == Part::eFirstArrow ? Win::kSbLineUp : Win::kSbLineDown);
            Window().SetTimer(kRepeatTimer, kRepeatMilliseconds);
            break;
        case Part::eThumb:
            Window().CaptureMouse();
            _dragTop = Thumb().top;
            // Keeps the pen on the same spot of the thumb: grabbed at 45 with its top at 40, the
            // offset is 5, and a pen at 60 then puts the top at 55.
            _grabOffset = Along(_pen) - _dragTop;
            _dragging = true;
            break;
        case Part::eTrackBefore:
            Send(Win::kSbPageUp);
            break;
        case Part::eTrackAfter:
            Send(Win::kSbPageDown);
            break;
        case Part::eNone:
            break;
    }
    return true;
}

bool PrettyScrollBar::OnMouseMove(int x, int y, unsigned) {
    _pen = {x, y};
    if (!_dragging)
        return true;
    int top = ClampThumbTop(Along(_pen) - _grabOffset, Thumb().length, Length());
    if (top == _dragTop)
        return true;
    _dragTop = top;
    Redraw();
    int position = DraggedPosition(_range, Length(), top);
    // Several pixels can stand for one position, so the parent hears only of real changes.
    if (position != _range.position) {
        _range.position = position;
        Send(Win::kSbThumbTrack, position);
    }
    return true;
}

bool PrettyScrollBar::OnLButtonUp(int x, int y, unsigned) {
    _pen = {x, y};
    Window().KillTimer(kRepeatTimer);
    Window().ReleaseMouse();
    if (_pressed != Part::eNone) {
        _pressed = Part::eNone;
        Redraw();
    }
    if (_dragging) {
        _dragging = false;
        // _dragging is already false here, so the redraw that follows places the thumb by its
        // position again.
        Send(Win::kSbThumbPosition, _range.position);
        Redraw();
    }
    return true;
}

bool PrettyScrollBar::OnTimer(int id) {
    if (id != kRepeatTimer)
        return false;
    // The timer runs on while the pen is off the arrow; requests pause there and resume when it
    // returns.
    if (_pressed != Part::eNone && PartAt(_pen) == _pressed)
        Send(_pressed == Part::eFirstArrow ? Win::kSbLineUp : Win::kSbLineDown);
    return true;
}
