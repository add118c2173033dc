#pragma once
// The channel list's scroll bar: a control of its own ("PrettyScrollBar")
// with dark blue arrow boxes, a grey track and a dark blue thumb with grip
// lines. It sends its parent the scroll requests of a standard bar: line
// up and down from the arrows (repeated every 100 ms while the pen stays
// on the arrow), page up and down from the track, thumb track while the
// thumb is dragged and thumb position when it is let go. Vertical with
// kSbsVert in its style, else horizontal. User-interface thread only.

#include "Kiv/src/ListView/ScrollBarGeometry.h"
#include "WinLib2/Window/Controller.h"

namespace Win {
class Canvas;
}

// The style bit of a vertical bar.
inline constexpr unsigned kSbsVert = 0x0001;

// Which parts of ScrollInfo a call sets.
inline constexpr unsigned kSifRange = 0x0001;
inline constexpr unsigned kSifPage = 0x0002;
inline constexpr unsigned kSifPos = 0x0004;
inline constexpr unsigned kSifAll = kSifRange | kSifPage | kSifPos;

struct ScrollInfo {
    unsigned mask = kSifAll;
    int minimum = 0;
    int maximum = 0;
    int page = 0;
    int position = 0;
};

inline constexpr const char16_t* kPrettyScrollBarClass = u"PrettyScrollBar";

class PrettyScrollBar : public Win::Controller {
public:
    // Takes the parts that info's mask names and draws again soon.
    void SetScrollInfo(const ScrollInfo& info);
    ScrollRange Range() const { return _range; }
    bool IsVertical() const { return _vertical; }

    bool OnCreate(const Win::CreateData& create, bool& success) override;
    bool OnPaint() override;
    bool OnSize(int width, int height, int sizeType) override;
    bool OnLButtonDown(int x, int y, unsigned keys) override;
    bool OnMouseMove(int x, int y, unsigned keys) override;
    bool OnLButtonUp(int x, int y, unsigned keys) override;
    bool OnTimer(int id) override;

private:
    enum class Part { eNone, eFirstArrow, eSecondArrow, eTrackBefore, eThumb, eTrackAfter };

    int Length() const;
    int Breadth() const;
    int Along(Win::Point p) const { return _vertical ? p.y : p.x; }
    // The rectangle that spans from start to end along the bar.
    Win::Rect Span(int start, int end) const;
    ThumbPlace Thumb() const;
    Part PartAt(Win::Point p) const;
    void Send(int request, int position = 0);
    void Redraw();

    void Draw(Win::Canvas& canvas) const;
    void DrawArrowBox(Win::Canvas& canvas, Part arrow) const;
    void DrawThumb(Win::Canvas& canvas, ThumbPlace thumb) const;
    void DrawTrack(Win::Canvas& canvas, int start, int end) const;

    bool _vertical = true;
    ScrollRange _range;
    Part _pressed = Part::eNone;
    bool _dragging = false;
    int _grabOffset = 0;
    int _dragTop = 0;
    Win::Point _pen;
};
