// Pictures drawn through canvases: image lists with their transparency,
// bitmaps at their place, and the bitmaps made for drawing on.
#ifdef KIV_ART_TESTS

#include <QImage>

#include "ArtSupport.h"
#include "FrameworkOwner.h"
#include "WinLib2/Window/Bitmap.h"
#include "WinLib2/Window/Canvas.h"

namespace {

const Win::Colour kGround{10, 200, 30};
const Win::Colour kNavy{0, 12, 123};

Win::Colour ResourcePixel(const char* path, int x, int y) {
    const QColor c = QImage(path).pixelColor(x, y);
    return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
            static_cast<std::uint8_t>(c.blue())};
}

// An off-screen bitmap of 48 x 24 filled with the ground colour, made
// compatible with a window's canvas, and Kiv's image list of the two check
// boxes (114, then 113).
class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Win::ErrorHolder err;
        _screen = std::make_unique<Win::UpdateCanvas>(_owner.window, err);
        ASSERT_FALSE(err) << test::TextOf(err);
        _bitmap.CreateCompatible(*_screen, 48, 24, err);
        ASSERT_FALSE(err) << test::TextOf(err);
        _memory = std::make_unique<Win::MemCanvas>(*_screen, _bitmap, err);
        ASSERT_FALSE(err) << test::TextOf(err);
        _memory->SetBrushColour(kGround);
        _memory->FilledRect({0, 0, 48, 24}, err);
        ASSERT_FALSE(err) << test::TextOf(err);

        _list.Create(16, 16, 10, 10);
        for (int resource : {114, 113}) {
            Win::Icon icon;
            icon.Load(resource, 16, 16, err);
            ASSERT_FALSE(err) << test::TextOf(err);
            _list.AddIcon(icon);
        }
    }
    void TearDown() override {
        _memory.reset();
        _screen.reset();
    }

    // The bitmap's pixels after the memory canvas has finished drawing.
    Win::Colour Pixel(int x, int y) {
        _memory.reset();
        return _bitmap.PixelAt({x, y});
    }

    test::FrameworkOwner _owner{{0, 0, 100, 60}};
    std::unique_ptr<Win::UpdateCanvas> _screen;
    Win::DdBitmap _bitmap;
    std::unique_ptr<Win::MemCanvas> _memory;
    Win::ImageList _list;
};

TEST_F(DrawingTest, ImageListDrawsItsPicturesOverTheGroundWhereTheyAreOpaque) {
    ASSERT_EQ(_list.Count(), 2);
    Win::ErrorHolder err;
    _list.Draw(*_memory, 0, {4, 2}, err);
    _list.Draw(*_memory, 1, {24, 2}, err);
    ASSERT_FALSE(err) << test::TextOf(err);

    // Outside the boxes the icons are transparent: the ground stays.
    EXPECT_EQ(Pixel(4, 2), kGround);
    EXPECT_EQ(Pixel(4 + 15, 2 + 15), kGround);
    EXPECT_EQ(Pixel(24 + 0, 2 + 8), kGround);
    // The frames and the middles are the icons' own colours.
    EXPECT_EQ(Pixel(4 + 2, 2 + 8), kNavy);
    EXPECT_EQ(Pixel(24 + 13, 2 + 8), kNavy);
    EXPECT_EQ(Pixel(4 + 8, 2 + 8), ResourcePixel(":/kiv/icon/114.png", 8, 8));
    // The tick is in the checked box only.
    EXPECT_EQ(Pixel(24 + 11, 2 + 4), kNavy);
    EXPECT_NE(Pixel(4 + 11, 2 + 4), kNavy);
    // Nothing beyond the 16 x 16 pictures.
    EXPECT_EQ(Pixel(4 + 16, 2 + 8), kGround);
    EXPECT_EQ(Pixel(40, 8), kGround);
}

TEST_F(DrawingTest, ABadIndexDrawsNothing) {
    Win::ErrorHolder err;
    for (int index : {-1, 2, 99})
        _list.Draw(*_memory, index, {0, 0}, err);
    EXPECT_FALSE(err);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 48; ++x)
            ASSERT_EQ(Pixel(x, y), kGround) << x << "," << y;
    }
}

TEST_F(DrawingTest, ImageListHoldsScaledCopies) {
    Win::ImageList small;
    small.Create(8, 8, 1, 1);
    Win::ErrorHolder err;
    Win::Icon big;
    big.Load(100, 48, 48, err);
    ASSERT_FALSE(err);
    EXPECT_EQ(small.AddIcon(big), 0);
    big.Load(113, 16, 16, err);  // the list keeps its own copy
    small.Draw(*_memory, 0, {0, 0}, err);
    ASSERT_FALSE(err);
    EXPECT_NE(Pixel(4, 4), kGround);
    EXPECT_EQ(Pixel(8, 4), kGround);
    EXPECT_EQ(Pixel(4, 8), kGround);
}

TEST_F(DrawingTest, NoPicturesAreAddedWithoutAListOrAnIcon) {
    Win::Icon unloaded;
    EXPECT_EQ(_list.AddIcon(unloaded), -1);
    EXPECT_EQ(_list.Count(), 2);
    Win::ImageList uncreated;
    Win::ErrorHolder err;
    Win::Icon icon;
    icon.Load(113, 16, 16, err);
    EXPECT_EQ(uncreated.AddIcon(icon), -1);
    EXPECT_EQ(uncreated.Count(), 0);
}

TEST_F(DrawingTest, ABitmapIsDrawnAtItsOriginAndClipped) {
    Win::ErrorHolder err;
    Win::DisplayBitmap strip;
    strip.Load(116, err);
    ASSERT_FALSE(err);
    // The fourth picture, the red cross, lands at 10, 4.
    strip.Draw(*_memory, {10 - 3 * 16, 4}, err);
    ASSERT_FALSE(err);
    EXPECT_EQ(Pixel(10, 4), kGround);  // its transparent corner
    EXPECT_EQ(Pixel(10 + 8, 4 + 8), ResourcePixel(":/kiv/bitmap/116.png", 3 * 16 + 8, 8));
    EXPECT_NE(Pixel(10 + 8, 4 + 8), kGround);
    EXPECT_EQ(Pixel(20, 21), kGround);  // below the strip
}

TEST_F(DrawingTest, DrawingWithoutAPictureOrOnACanvasThatFailedIsABlitFailure) {
    Win::ErrorHolder err;
    Win::DisplayBitmap unloaded;
    unloaded.Draw(*_memory, {0, 0}, err);
    EXPECT_EQ(test::TextOf(err), "Blitter::BlitFrom: failed to perform a bit block transfer");

    Win::DdBitmap none;
    Win::ErrorHolder canvasErr;
    Win::MemCanvas failed(*_screen, none, canvasErr);
    ASSERT_TRUE(canvasErr);
    err.Release();
    _list.Draw(failed, 0, {0, 0}, err);
    EXPECT_EQ(test::TextOf(err), "Blitter::BlitFrom: failed to perform a bit block transfer");
}

TEST_F(DrawingTest, CreatedBitmapsStartBlackAndNeedASize) {
    Win::ErrorHolder err;
    Win::DdBitmap fresh;
    fresh.CreateCompatible(*_screen, 3, 2, err);
    ASSERT_FALSE(err);
    EXPECT_EQ(fresh.Width(), 3);
    EXPECT_EQ(fresh.Height(), 2);
    EXPECT_EQ(fresh.PixelAt({2, 1}), Win::Colour{});
    EXPECT_EQ(fresh.Rep()->image.format(), QImage::Format_RGB32);

    for (Win::Size size : {Win::Size{0, 5}, Win::Size{5, 0}, Win::Size{-1, -1}}) {
        err.Release();
        fresh.CreateCompatible(*_screen, size.width, size.height, err);
        EXPECT_EQ(test::TextOf(err), "DdBitmap::CreateCompatible: failed to create a bitmap");
        EXPECT_EQ(fresh.Width(), 3);  // the bitmap before stays
    }
}

}  // namespace

#endif
