// The compiled-in pictures: present in a program that links them, at their
// sizes, with transparency where they need it; and the failures for a
// resource that is not there.
#ifdef KIV_ART_TESTS

#include <QImage>

#include "ArtSupport.h"
#include "TestSupport.h"
#include "WinLib2/Window/Bitmap.h"

namespace {

// One error holder serves all the loads, so it is checked after each; otherwise a failure would be
// blamed on a later picture.
TEST(Pictures, EachLoadsAtItsSize) {
    Win::ErrorHolder err;
    Win::DisplayBitmap banner;
    banner.Load(101, err);
    ASSERT_FALSE(err) << test::TextOf(err);
    EXPECT_EQ(banner.Width(), 240);
    EXPECT_EQ(banner.Height(), 55);

    Win::DdBitmap strip;
    strip.Load(116, err);
    ASSERT_FALSE(err) << test::TextOf(err);
    EXPECT_EQ(strip.Width(), 96);
    EXPECT_EQ(strip.Height(), 16);

    const struct {
        int resource;
        int size;
    } icons[] = {{100, 48}, {113, 16}, {114, 16}};
    for (const auto& icon : icons) {
        Win::Icon loaded;
        // A size of 0 by 0 asks for the picture's own size, so 48 and 16 here are the sizes of the
        // stored images.
        loaded.Load(icon.resource, 0, 0, err);
        ASSERT_FALSE(err) << icon.resource << ": " << test::TextOf(err);
        EXPECT_EQ(loaded.Rep()->image.size(), QSize(icon.size, icon.size)) << icon.resource;
    }
}

TEST(Pictures, IconsAndToolStripAreTransparentAroundTheirPictures) {
    for (const char* path :
         {":/kiv/icon/100.png", ":/kiv/icon/113.png", ":/kiv/icon/114.png", ":/kiv/bitmap/116.png"}) {
        // Reads the resource directly through Qt, so a failure here points at the picture and not
        // at the loading classes.
        const QImage picture(path);
        ASSERT_FALSE(picture.isNull()) << path;
        EXPECT_TRUE(picture.hasAlphaChannel()) << path;
        // The corner pixel has to be fully clear; an alpha channel alone would also be present in
        // a picture that is opaque everywhere.
        EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0) << path;
    }
    // The check box's frame and middle are opaque.
    const QImage box(":/kiv/icon/114.png");
    // Column 2 lies on the left side of the frame and column 8 in the middle, both at half height.
    EXPECT_EQ(qAlpha(box.pixel(2, 8)), 255);
    EXPECT_EQ(qAlpha(box.pixel(8, 8)), 255);
}

TEST(Pictures, CheckedAndUncheckedBoxesDifferOnlyInside) {
    const QImage checked(":/kiv/icon/113.png");
    const QImage unchecked(":/kiv/icon/114.png");
    // Covers columns and rows 3 to 12, which leaves a border of three pixels on each side of the
    // 16 by 16 picture. The frame lies in that border and must match exactly, alpha included.
    const QRect inside(3, 3, 10, 10);
    int differing = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            if (checked.pixel(x, y) == unchecked.pixel(x, y))
                continue;
            EXPECT_TRUE(inside.contains(x, y)) << x << "," << y;
            ++differing;
        }
    }
    // Without a lower bound two identical pictures would pass the loop above.
    EXPECT_GT(differing, 10);
}

TEST(Pictures, BannerEndsInTheListsGroundColour) {
    Win::ErrorHolder err;
    Win::DdBitmap banner;
    banner.Load(101, err);
    ASSERT_FALSE(err) << test::TextOf(err);
    // Row 54 is the last of the banner's 55, sampled at its left end, middle and right end.
    for (int x : {0, 120, 239})
        EXPECT_EQ(banner.PixelAt({x, 54}), (Win::Colour{0, 12, 123})) << x;
}

TEST(Pictures, AnIconIsScaledToTheAskedSize) {
    Win::ErrorHolder err;
    Win::Icon icon;
    // The stored picture is 48 by 48, so this result can only come from scaling.
    icon.Load(100, 16, 16, err);
    ASSERT_FALSE(err) << test::TextOf(err);
    EXPECT_EQ(icon.Rep()->image.size(), QSize(16, 16));
}

TEST(Pictures, MissingResourcesFailWithTheirTexts) {
    Win::ErrorHolder err;
    Win::DisplayBitmap display;
    display.Load(999, err);
    EXPECT_EQ(test::TextOf(err), "DisplayBitmapRep::Load: failed to load a bitmap from a resource");
    EXPECT_FALSE(display.IsLoaded());

    // Clears the first failure, so that the text compared next belongs to the next load.
    err.Release();
    Win::DdBitmap device;
    device.Load(999, err);
    EXPECT_EQ(test::TextOf(err), "DdBitmap::Load: failed to load a bitmap from a resource");
    EXPECT_FALSE(device.Exists());

    // Icons and bitmaps are numbered apart: bitmap 101 is no icon.
    for (int number : {999, 101}) {
        // The holder still carries the failure from the round before, or from the bitmap above in
        // the first round.
        err.Release();
        Win::Icon icon;
        icon.Load(number, 16, 16, err);
        EXPECT_EQ(test::TextOf(err), "Icon::Load: failed to load an icon from a resource") << number;
        EXPECT_FALSE(icon.IsLoaded());
    }
}

TEST(Pictures, AFailedLoadKeepsThePictureBefore) {
    Win::ErrorHolder err;
    Win::DisplayBitmap banner;
    banner.Load(101, err);
    ASSERT_FALSE(err);
    // The failing load must not drop the old picture first: the width is still 240 afterwards,
    // although the error is set.
    banner.Load(999, err);
    EXPECT_TRUE(err);
    EXPECT_EQ(banner.Width(), 240);
}

TEST(Pictures, ADeviceBitmapSavesWhatItHolds) {
    test::TempFolder folder;
    Win::ErrorHolder err;
    Win::DdBitmap banner;
    banner.Load(101, err);
    ASSERT_FALSE(err);
    ASSERT_TRUE(banner.SavePng(folder.Narrow("banner.png")));
    const QImage saved(QString::fromStdString(folder.Narrow("banner.png")));
    ASSERT_EQ(saved.size(), QSize(240, 55));
    // The first pixel, one inside and the last. Comparing with the file as Qt reads it back
    // catches swapped channels as well as shifted rows.
    for (Win::Point p : {Win::Point{0, 0}, Win::Point{30, 20}, Win::Point{239, 54}}) {
        const QRgb pixel = saved.pixel(p.x, p.y);
        EXPECT_EQ(banner.PixelAt(p), (Win::Colour{static_cast<std::uint8_t>(qRed(pixel)),
                                                  static_cast<std::uint8_t>(qGreen(pixel)),
                                                  static_cast<std::uint8_t>(qBlue(pixel))}));
    }
    // The missing folder is not created; the save just answers false.
    EXPECT_FALSE(banner.SavePng(folder.Narrow("no-such-folder/banner.png")));
    // Column 240 is one past the right edge and gives a default colour instead of reading outside
    // the picture.
    EXPECT_EQ(banner.PixelAt({240, 0}), Win::Colour{});
    banner.Release();
    EXPECT_FALSE(banner.Exists());
    // After Release there is nothing left to write, so saving fails although the folder exists.
    EXPECT_FALSE(banner.SavePng(folder.Narrow("released.png")));
}

}  // namespace

#endif
