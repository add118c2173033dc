#pragma once
// The four choices of the menu: where each lies, its pictures and its
// message, and which choice a point falls on. Values.

#include <array>

#include "WinLib2/Window/Geometry.h"

namespace starter {

struct ChoiceSpec {
    Win::Rect rect;  // the hit rectangle, as large as the mask
    int pressedBitmap;
    int maskBitmap;
    unsigned message;
};

inline constexpr int kChoiceCount = 4;

// In the order in which a point is tried against them.
extern const std::array<ChoiceSpec, kChoiceCount> kChoices;

// The first choice whose rectangle holds every one of points; -1 for none.
template <typename... Points>
int FirstChoiceContaining(Points... points) {
    for (int index = 0; index < kChoiceCount; ++index) {
        const Win::Rect& rect = kChoices[index].rect;
        if ((rect.Contains(points) && ...))
            return index;
    }
    return -1;
}

}  // namespace starter
