#pragma once
// Where the chooser (dialog 106) draws what, in pixels of its client area:
// the places of its five labels (their texts, markers and tap areas), of
// its headings and of its two picture buttons. The cards of the background
// picture (resources/make_sync_pictures.py) are drawn around these places.

#include <array>
#include <string_view>

#include "WinLib2/Window/Geometry.h"

namespace ChooserLayout {

inline constexpr int kWidth = 240;
inline constexpr int kHeight = 270;

struct Label {
    int id;
    std::u16string_view text;
    Win::Rect place;
};

// "Expired", "Checked", "All", "Images", "Files", in this order.
const std::array<Label, 5>& Labels();

struct Heading {
    std::u16string_view text;
    Win::Point origin;
};
// The title on the band and the headings of the two cards.
const std::array<Heading, 3>& Headings();

inline constexpr Win::Rect kSynchronizeButton{8, 246, 136, 270};
inline constexpr Win::Rect kCancelButton{137, 246, 232, 270};

// The gap between a marker and its label's text.
inline constexpr int kTextIndent = 16;

}  // namespace ChooserLayout

// The dialog units of a rectangle in pixels of the dialogs' font (the
// nearest ones: DialogUnitsToPixels of them lies within a pixel of it).
Win::Rect PixelsToDialogUnits(const Win::Rect& pixels);
