#pragma once
// Where a scroll request from the list's scroll bar puts the first visible
// row.

#include "Kiv/src/ListView/RowGeometry.h"

struct ListScrollState {
    int count = 0;    // rows in the list
    int visible = 0;  // whole rows that fit
    DrawnRows drawn;  // what is drawn now, from the first visible row
};

// The new first visible row after request (kSbLineUp... with position for
// kSbThumbTrack); the current one when the request changes nothing or is
// ignored.
int FirstVisibleAfter(int request, int position, const ListScrollState& state);
