#include "starter/Choices.h"

#include "starter/StarterIds.h"

namespace starter {
namespace {

constexpr Win::Rect At(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}

}  // namespace

// Neighbouring rectangles share a row or two; the first one wins there.
const std::array<ChoiceSpec, kChoiceCount> kChoices = {{
    {At(26, 92, 186, 61), 105, 107, kMsgReadChannels},
    {At(23, 151, 192, 41), 102, 110, kMsgSynchronize},
    {At(23, 192, 192, 39), 103, 109, kMsgEditChannels},
    {At(32, 230, 174, 54), 112, 113, kMsgAddChannel},
}};

}  // namespace starter
