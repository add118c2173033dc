// The fade's arithmetic: each term rounded down on its own.
#ifdef KIV_STARTER_TESTS

#include <gtest/gtest.h>

#include "starter/FadeIn.h"

namespace test {
namespace {

TEST(FadeIn, EightStepsOfSixteenUpToTheWhole) {
    // The weights run from 16 at step 0 to 128 at step 7, and 128 leaves no share for the
    // background.
    for (int step = 0; step < starter::kFadeSteps; ++step)
        EXPECT_EQ(starter::FadeWeight(step), 16 * (step + 1));
}

TEST(FadeIn, EachChannelAddsTheTwoWeightedPartsRoundedDown) {
    struct Case {
        int weight, picture, background, mixed;
    };
    // The expected value is weight * picture / 128 plus (128 - weight) * background / 128, each
    // cut to a whole number before the sum. Two equal inputs of 255 can therefore give 254.
    const Case cases[] = {
        {16, 255, 0, 31},     // 31.875
        {16, 0, 255, 223},    // 223.125
        {64, 255, 255, 254},  // 127.5 + 127.5, each rounded down
        {48, 100, 200, 162},  // 37.5 + 125
        {112, 1, 255, 31},    // 0.875 + 31.875
        {128, 200, 50, 200},  // the emblem alone
        {128, 0, 255, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(starter::FadeChannel(c.weight, static_cast<std::uint8_t>(c.picture),
                                       static_cast<std::uint8_t>(c.background)),
                  c.mixed)
            << c.weight << " " << c.picture << " " << c.background;
    }
    // At weight 32 red is 63 + 0, green 32 + 96 and blue 0 + 191, so the three channels are mixed
    // independently.
    EXPECT_EQ(starter::FadeColour(32, {255, 128, 0}, {0, 128, 255}), (Win::Colour{63, 128, 191}));
}

}  // namespace
}  // namespace test

#endif
