/*
 * Converts between scroll positions and pixels along the bar, in whole numbers throughout.
 * ThumbGeometry goes from position to thumb, DraggedPosition from thumb back to position.
 */
#include "Kiv/src/ListView/ScrollBarGeometry.h"

#include <algorithm>

namespace {

int RangeOf(const ScrollRange& r) {
    return r.maximum - r.minimum + 1;
}
int TrackLength(int barLength) {
    return std::max(barLength - 2 * kArrowBoxSize, 0);
}

}  // namespace

int TrackTop() {
    return kArrowBoxSize;
}
int TrackBottom(int barLength) {
    return TrackTop() + TrackLength(barLength);
}

ThumbPlace ThumbGeometry(const ScrollRange& r, int barLength) {
    int track = TrackLength(barLength);
    if (r.maximum <= r.minimum || track == 0)
        return {TrackTop(), 0};
    int range = RangeOf(r);
    ThumbPlace thumb;
    thumb.length = std::min(std::max(r.page * track / range, kMinimumThumbLength), track);
    // The last position is set against the track's end directly, because rounding could leave a
    // gap. For range 0 to 6, page 3 and bar length 100 the thumb is 27 long; position 4 would give
    // top 54, while the track's end needs 55.
    if (r.position == r.maximum - r.page + 1)
        thumb.top = TrackBottom(barLength) - thumb.length;
    else
        thumb.top =
            ClampThumbTop(TrackTop() + (r.position - r.minimum) * track / range, thumb.length, barLength);
    return thumb;
}

int ClampThumbTop(int wantedTop, int length, int barLength) {
    return std::max(std::min(wantedTop, TrackBottom(barLength) - length), TrackTop());
}

int DraggedPosition(const ScrollRange& r, int barLength, int thumbTop) {
    int track = TrackLength(barLength);
    if (track == 0)
        return r.minimum;
    return r.minimum + RangeOf(r) * (thumbTop - TrackTop()) / track;
}
