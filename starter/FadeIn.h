#pragma once
// The arithmetic of the emblem's fade-in: eight steps with weights 16, 32,
// ..., 128 (of 128), each mixing the emblem into the background under it
// where its mask is black.

#include <cstdint>

#include "WinLib2/Window/Geometry.h"

namespace Win {
class DdBitmap;
}

namespace starter {

class HitMask;

inline constexpr int kFadeSteps = 8;
inline constexpr int kFadeWhole = 128;

// The weight of step (0 to kFadeSteps - 1).
constexpr int FadeWeight(int step) {
    return (step + 1) * kFadeWhole / kFadeSteps;
}

// floor(weight x picture / 128) + floor((128 - weight) x background / 128),
// each term limited to 255.
std::uint8_t FadeChannel(int weight, std::uint8_t picture, std::uint8_t background);
Win::Colour FadeColour(int weight, Win::Colour picture, Win::Colour background);

// Fills frame, which has picture's size as have mask and background, with
// the step at weight: the mix where the mask is black, the background
// elsewhere.
void ComposeFadeStep(int weight, const Win::DdBitmap& picture, const HitMask& mask,
                     const Win::DdBitmap& background, Win::DdBitmap& frame);

}  // namespace starter
