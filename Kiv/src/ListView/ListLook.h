#pragma once
// The channel list's metrics (pixels) and colours: a rounded white panel
// on a dark blue ground, rows separated by a light line, the selected row
// filled in light violet and framed and lettered in the ground colour.

#include "WinLib2/Window/Geometry.h"

namespace ListLook {

inline constexpr int kMarginLeft = 3;
inline constexpr int kMarginRight = 3;
inline constexpr int kMarginTop = 1;
inline constexpr int kMarginBottom = 3;
// The panel's corner radius, which is also its inner padding.
inline constexpr int kRadius = 5;
inline constexpr int kExtraRowHeight = 2;
inline constexpr int kPictureGap = 2;
inline constexpr int kScrollBarWidth = 13;

inline constexpr Win::Colour kGround{0, 12, 123};
inline constexpr Win::Colour kPanel{255, 255, 255};
inline constexpr Win::Colour kText{0, 0, 0};
inline constexpr Win::Colour kSeparator{192, 192, 255};
inline constexpr Win::Colour kSelectedFill{195, 192, 255};
inline constexpr Win::Colour kSelected{0, 12, 123};

}  // namespace ListLook
