/*
 * Works out the new first row from what is drawn now, without changing any state. A last row that
 * is cut counts as not yet seen.
 */
#include "Kiv/src/ListView/ScrollRequests.h"

#include <algorithm>

#include "WinLib2/Window/Messages.h"

namespace {

int LineDown(const ListScrollState& s) {
    bool rowsBelow = s.drawn.last < s.count - 1;
    return rowsBelow || !s.drawn.lastWhole ? s.drawn.first + 1 : s.drawn.first;
}

int PageDown(const ListScrollState& s) {
    // With 20 rows, 4 fitting and rows 0 to 4 drawn, the cut row 4 becomes the first; had only 0
    // to 3 been drawn, all whole, the next row, 4, would.
    int first = std::min(s.drawn.last, s.count - s.visible) + (s.drawn.lastWhole ? 1 : 0);
    return std::max(std::min(first, s.count - 1), 0);
}

}  // namespace

int FirstVisibleAfter(int request, int position, const ListScrollState& s) {
    int first = s.drawn.first;
    switch (request) {
        case Win::kSbLineUp:
            return first > 0 ? first - 1 : first;
        case Win::kSbLineDown:
            return LineDown(s);
        case Win::kSbPageUp:
            return std::max(first - s.visible, 0);
        case Win::kSbPageDown:
            return PageDown(s);
        case Win::kSbThumbTrack:
            return std::max(std::min(position, s.count - s.visible), 0);
        default:
            return first;
    }
}
