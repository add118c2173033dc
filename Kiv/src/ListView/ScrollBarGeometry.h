#pragma once
// The scroll bar's parts along its length: two arrow boxes at the ends,
// the track between them, and the thumb in the track, placed by the bar's
// range, page and position; and the position that a dragged thumb stands
// for.

struct ScrollRange {
    int minimum = 0;
    int maximum = 0;
    int page = 0;
    int position = 0;
};

inline constexpr int kArrowBoxSize = 18;
inline constexpr int kMinimumThumbLength = 5;

struct ThumbPlace {
    int top = 0;  // along the bar, from its start
    int length = 0;
    friend bool operator==(const ThumbPlace&, const ThumbPlace&) = default;
};

int TrackTop();
int TrackBottom(int barLength);

// Length page x track / range (at least 5, at most the track), top at
// track top + position x track / range, ending at the track's bottom for
// the last position; length 0 without a range.
ThumbPlace ThumbGeometry(const ScrollRange& range, int barLength);

// wantedTop kept inside the track for a thumb of length.
int ClampThumbTop(int wantedTop, int length, int barLength);

// minimum + range x (thumbTop - track top) / track length.
int DraggedPosition(const ScrollRange& range, int barLength, int thumbTop);
