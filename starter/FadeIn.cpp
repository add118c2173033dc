/*
 * Mixes a picture into a background by weight, one frame at a time. ComposeFadeStep visits the
 * pixels, FadeColour splits them into channels, and FadeChannel adds the two weighted shares.
 */
#include "starter/FadeIn.h"

#include <algorithm>

#include "WinLib2/Window/Bitmap.h"
#include "starter/HitMask.h"

namespace starter {
namespace {

int WeightedPart(int weight, int value) {
    return std::min(255, weight * value / kFadeWhole);
}

}  // namespace

// weight runs from 0, all background, to kFadeWhole, all picture. Both shares round down, so
// mixing two equal values can come out one lower.
std::uint8_t FadeChannel(int weight, std::uint8_t picture, std::uint8_t background) {
    int mixed = WeightedPart(weight, picture) + WeightedPart(kFadeWhole - weight, background);
    return static_cast<std::uint8_t>(std::min(255, mixed));
}

Win::Colour FadeColour(int weight, Win::Colour picture, Win::Colour background) {
    return {FadeChannel(weight, picture.red, background.red),
            FadeChannel(weight, picture.green, background.green),
            FadeChannel(weight, picture.blue, background.blue)};
}

// The frame's size sets the loop, and the other images are read at the same coordinates. Pixels
// that are not black in the mask take the background unchanged.
void ComposeFadeStep(int weight, const Win::DdBitmap& picture, const HitMask& mask,
                     const Win::DdBitmap& background, Win::DdBitmap& frame) {
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            Win::Point p{x, y};
            Win::Colour under = background.PixelAt(p);
            frame.SetPixelAt(p, mask.IsBlackAt(p) ? FadeColour(weight, picture.PixelAt(p), under) : under);
        }
    }
}

}  // namespace starter
