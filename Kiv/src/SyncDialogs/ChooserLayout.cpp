#include "Kiv/src/SyncDialogs/ChooserLayout.h"

#include <cmath>

#include "Kiv/src/SyncDialogs/SyncResources.h"
#include "WinLib2/Window/Dialog.h"

namespace ChooserLayout {

namespace {

// The rows of the two cards: 20 pixels apart, 18 high.
constexpr Win::Rect Row(int top) {
    return {18, top, 222, top + 18};
}

}  // namespace

const std::array<Label, 5>& Labels() {
    using namespace SyncDialogIds;
    static const std::array<Label, 5> labels{{{kExpiredLabel, u"Expired", Row(76)},
                                              {kCheckedLabel, u"Checked", Row(98)},
                                              {kAllLabel, u"All", Row(120)},
                                              {kImagesLabel, u"Images", Row(184)},
                                              {kFilesLabel, u"Files", Row(206)}}};
    return labels;
}

const std::array<Heading, 3>& Headings() {
    static const std::array<Heading, 3> headings{{{u"Synchronize", {46, 12}},
                                                  {u"Which channels", {18, 53}},
                                                  {u"Pictures and files for this run", {18, 161}}}};
    return headings;
}

}  // namespace ChooserLayout

namespace {

// A thousand units, to learn the scale of the font without rounding.
constexpr int kScaleUnits = 4000;

int ToUnits(int pixels, int scalePixels) {
    return static_cast<int>(std::lround(static_cast<double>(pixels) * kScaleUnits / scalePixels));
}

}  // namespace

Win::Rect PixelsToDialogUnits(const Win::Rect& pixels) {
    const Win::Rect scale = Win::DialogUnitsToPixels({0, 0, kScaleUnits, kScaleUnits});
    return {ToUnits(pixels.left, scale.right), ToUnits(pixels.top, scale.bottom),
            ToUnits(pixels.right, scale.right), ToUnits(pixels.bottom, scale.bottom)};
}
