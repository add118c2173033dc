// The synchronization dialogs' pictures as the program loads them: their
// sizes, and the row states' strip split into four pictures with magenta
// left out.

#include <gtest/gtest.h>

#include <QImage>

#include "Kiv/src/SyncDialogs/SyncResources.h"
#include "WinLib2/Qt/WidgetHandle.h"
#include "WinLib2/Window/Bitmap.h"

namespace {

using namespace SyncPictures;

// ASSERT on the load ends the whole test at the first picture that fails, because the sizes of an
// unloaded bitmap would say nothing.
TEST(SyncPictures, EachPictureHasItsSize) {
    struct Case {
        int resource;
        int width;
        int height;
    };
    // The state strip is 52 wide because it holds four 13-pixel squares side by side; the next
    // test cuts it at that width.
    const Case cases[] = {{kStateImages, 52, 13},          {kChooserBackground, 240, 270},
                          {kSynchronizePicture, 124, 21},  {kSynchronizePressedPicture, 124, 21},
                          {kCancelPicture, 91, 21},        {kCancelPressedPicture, 91, 21},
                          {kChoiceOnMarker, 10, 10},       {kChoiceOffMarker, 10, 10},
                          {kChoiceDisabledMarker, 10, 10}, {kOverrideKeepMarker, 10, 10},
                          {kOverrideOnMarker, 10, 10},     {kOverrideOffMarker, 10, 10}};
    for (const Case& c : cases) {
        Win::DisplayBitmap picture;
        Win::ErrorHolder err;
        picture.Load(c.resource, err);
        ASSERT_FALSE(err) << "bitmap " << c.resource;
        EXPECT_EQ(picture.Width(), c.width) << "bitmap " << c.resource;
        EXPECT_EQ(picture.Height(), c.height) << "bitmap " << c.resource;
    }
}

TEST(SyncPictures, TheRowStatesAreFourPicturesWithTheMagentaLeftOut) {
    Win::DdBitmap strip;
    Win::ErrorHolder err;
    strip.Load(kStateImages, err);
    ASSERT_FALSE(err);
    // This is a precondition for the masking below: were the corner another colour, AddMasked
    // would leave the ground opaque and the alpha checks would fail for a misleading reason.
    ASSERT_EQ(strip.PixelAt({0, 0}), (Win::Colour{255, 0, 255})) << "the strip's ground is magenta";
    Win::ImageList images;
    images.Create(kStateImageSize, kStateImageSize, 4, 0);
    // AddMasked answers the index of the first picture it added, 0 in an empty list, although the
    // one strip adds four pictures.
    EXPECT_EQ(images.AddMasked(strip, {255, 0, 255}), 0);
    ASSERT_EQ(images.Count(), 4);
    for (int i = 0; i < 4; ++i) {
        const QImage& picture = images.Picture(i)->image;
        EXPECT_EQ(picture.size(), QSize(13, 13));
        // Magenta must end as alpha 0 at the corner, while a point near the left edge at half
        // height stays fully opaque.
        EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0) << "picture " << i << " lets the ground through";
        EXPECT_EQ(qAlpha(picture.pixel(2, 6)), 255) << "picture " << i << " is drawn inside";
    }
}

}  // namespace
