// The starter's pictures: at their sizes, and each hit mask black where its
// pressed picture changes the menu and nowhere else.
#ifdef KIV_STARTER_TESTS

#include <gtest/gtest.h>

#include <QImage>

#include "StarterSupport.h"
#include "starter/Choices.h"
#include "starter/StarterIds.h"

namespace test {
namespace {

TEST(StarterPictures, HaveTheirSizes) {
    EXPECT_EQ(StarterPicture(starter::kBackgroundBitmap).size(), QSize(240, 320));
    EXPECT_EQ(StarterPicture(starter::kFadeBitmap).size(), QSize(166, 166));
    EXPECT_EQ(StarterPicture(starter::kFadeMaskBitmap).size(), QSize(166, 166));
    // Pressed picture and mask must both fill the choice's rectangle, because the mask test below
    // walks all of them with one pair of coordinates.
    for (const starter::ChoiceSpec& choice : starter::kChoices) {
        QSize size(choice.rect.Width(), choice.rect.Height());
        EXPECT_EQ(StarterPicture(choice.pressedBitmap).size(), size) << choice.pressedBitmap;
        EXPECT_EQ(StarterPicture(choice.maskBitmap).size(), size) << choice.maskBitmap;
    }
}

// Looks at the pixel and its eight neighbours. The valid() check comes first since pixel() must
// not be asked for a position outside the image, as happens along the edges.
bool IsBlackNear(const QImage& mask, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (mask.valid(x + dx, y + dy) && mask.pixel(x + dx, y + dy) == qRgb(0, 0, 0))
                return true;
        }
    }
    return false;
}

TEST(StarterPictures, EachMaskCoversWhatItsChoiceDrawsPressed) {
    QImage menu = StarterPicture(starter::kBackgroundBitmap);
    for (const starter::ChoiceSpec& choice : starter::kChoices) {
        SCOPED_TRACE(choice.maskBitmap);
        QImage pressed = StarterPicture(choice.pressedBitmap);
        QImage mask = StarterPicture(choice.maskBitmap);
        int black = 0, unchangedOnMask = 0, changedOffMask = 0;
        for (int y = 0; y < mask.height(); ++y) {
            for (int x = 0; x < mask.width(); ++x) {
                // Mask and pressed picture count from the rectangle's corner, the menu from its
                // own, hence the offset.
                bool changed = pressed.pixel(x, y) != menu.pixel(choice.rect.left + x, choice.rect.top + y);
                bool onMask = mask.pixel(x, y) == qRgb(0, 0, 0);
                // The bools add 0 or 1, so these are pixel counts.
                black += onMask;
                unchangedOnMask += onMask && !changed;
                // A changed pixel directly beside the mask is tolerated; one two pixels away is
                // not.
                changedOffMask += changed && !IsBlackNear(mask, x, y);
            }
        }
        // More than half of the rectangle must be black, so an almost empty mask cannot pass
        // merely because nothing changed outside it.
        EXPECT_GT(black, mask.width() * mask.height() / 2);
        // Only the little emblem on choice 1 stays as it was.
        EXPECT_LT(unchangedOnMask, black / 10);
        EXPECT_EQ(changedOffMask, 0);
    }
}

}  // namespace
}  // namespace test

#endif
