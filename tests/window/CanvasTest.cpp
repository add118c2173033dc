// Drawing on windows, checked at the pixels the window shows.

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include "TestSupport.h"
#include "WinLib2/Window/Bitmap.h"
#include "WinLib2/Window/Canvas.h"
#include "WinLib2/Window/Shell.h"
#include "WindowTestSupport.h"

namespace {

using test::CallLog;

const Win::Colour kWhite{255, 255, 255};
const Win::Colour kRed{255, 0, 0};
const Win::Colour kBlue{0, 0, 255};
const Win::Colour kGreen{0, 128, 0};

// Drops the alpha channel, so that pixels compare directly with the constants above.
Win::Colour ColourAt(const QImage& image, int x, int y) {
    QColor c = image.pixelColor(x, y);
    return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
            static_cast<std::uint8_t>(c.blue())};
}

// Paints with draw in OnPaint and answers what the window then shows.
QImage PaintAndShow(const std::function<void(Win::Canvas&)>& draw, CallLog& log) {
    // The window lives inside this function, so the callback may hold draw by reference: both it
    // and the window end before the caller's function object does.
    test::TestWindow made(log, {0, 0, 60, 40}, false, [&](test::RecordingController& c) {
        c.onPaint = [&](Win::Controller& controller) {
            Win::ErrorHolder err;
            Win::PaintCanvas canvas(controller.Window(), err);
            EXPECT_FALSE(err);
            EXPECT_EQ(canvas.PaintRect(), (Win::Rect{0, 0, 60, 40}));
            draw(canvas);
        };
    });
    // Invalidating the whole window makes the paint rectangle the full 60 by 40 that the callback
    // expects, and Update paints before the picture is taken.
    made.window.Invalidate();
    made.window.Update();
    return test::WidgetOf(made.window)->grab().toImage();
}

// Turns the pixels from "from" up to but not including "to" into letters, so that a failed test
// prints a readable picture. Any blended or unexpected colour shows as "?".
std::string Row(const QImage& image, int y, int from, int to) {
    std::string row;
    for (int x = from; x < to; ++x) {
        Win::Colour c = ColourAt(image, x, y);
        row += c == kWhite ? '.' : c == kRed ? 'r' : c == kBlue ? 'b' : c == kGreen ? 'g' : '?';
    }
    return row;
}

// A rectangle is left, top, right, bottom with the last two exclusive: {2, 2, 8, 6} draws columns
// 2 to 7 and rows 2 to 5.
TEST(Canvas, RectOutlinesWithTheRightAndBottomEdgesOneInside) {
    CallLog log;
    QImage shown = PaintAndShow(
        [](Win::Canvas& canvas) {
            Win::ErrorHolder err;
            canvas.SetPenColour(kRed);
            canvas.Rect({2, 2, 8, 6}, err);
            EXPECT_FALSE(err);
        },
        log);
    EXPECT_EQ(Row(shown, 1, 0, 10), "..........");
    EXPECT_EQ(Row(shown, 2, 0, 10), "..rrrrrr..");
    EXPECT_EQ(Row(shown, 3, 0, 10), "..r....r..");
    EXPECT_EQ(Row(shown, 5, 0, 10), "..rrrrrr..");
    EXPECT_EQ(Row(shown, 6, 0, 10), "..........");
}

// The bounded form draws its border with the pen inside the same limits, so {5, 0, 10, 4} leaves
// brush colour in columns 6 to 8 of rows 1 and 2.
TEST(Canvas, FilledAndBoundedRectsCoverExactlyTheirRectangle) {
    CallLog log;
    QImage shown = PaintAndShow(
        [](Win::Canvas& canvas) {
            Win::ErrorHolder err;
            canvas.SetBrushColour(kBlue);
            canvas.FilledRect({1, 1, 4, 3}, err);
            canvas.SetPenColour(kRed);
            canvas.BoundedFilledRect({5, 0, 10, 4}, err);
            EXPECT_FALSE(err);
        },
        log);
    EXPECT_EQ(Row(shown, 0, 0, 11), ".....rrrrr.");
    EXPECT_EQ(Row(shown, 1, 0, 11), ".bbb.rbbbr.");
    EXPECT_EQ(Row(shown, 2, 0, 11), ".bbb.rbbbr.");
    EXPECT_EQ(Row(shown, 3, 0, 11), ".....rrrrr.");
    EXPECT_EQ(Row(shown, 4, 0, 11), "...........");
}

// From x 1 to x 6 the line sets pixels 1 to 5. Code that joins lines relies on the next one
// drawing the shared corner.
TEST(Canvas, LinesLeaveOutTheirEndPoint) {
    CallLog log;
    QImage shown = PaintAndShow(
        [](Win::Canvas& canvas) {
            Win::ErrorHolder err;
            canvas.SetPenColour(kRed);
            canvas.Line({1, 1}, {6, 1}, err);
            canvas.Line({1, 3}, {1, 7}, err);
            EXPECT_FALSE(err);
        },
        log);
    EXPECT_EQ(Row(shown, 1, 0, 8), ".rrrrr..");
    for (int y = 3; y < 7; ++y)
        EXPECT_EQ(ColourAt(shown, 1, y), kRed) << y;
    EXPECT_EQ(ColourAt(shown, 1, 7), kWhite);
}

TEST(Canvas, TheClipGuardNarrowsDrawingForItsLife) {
    CallLog log;
    QImage shown = PaintAndShow(
        [](Win::Canvas& canvas) {
            Win::ErrorHolder err;
            canvas.SetBrushColour(kBlue);
            {
                // The guard's block ends before the second fill. The first fill is cut to columns
                // 2 to 4, and the second must reach all ten again.
                Win::Canvas::ClipGuard clip(canvas, {2, 0, 5, 10});
                canvas.FilledRect({0, 0, 10, 1}, err);
            }
            canvas.FilledRect({0, 2, 10, 3}, err);
            EXPECT_FALSE(err);
        },
        log);
    EXPECT_EQ(Row(shown, 0, 0, 10), "..bbb.....");
    EXPECT_EQ(Row(shown, 2, 0, 10), "bbbbbbbbbb");
}

TEST(Canvas, OpaqueTextFillsItsBoxAndTransparentTextDoesNot) {
    CallLog log;
    // Measured during painting, where a canvas exists, and used afterwards to find the corners of
    // the text boxes.
    Win::Size size;
    int average = 0;
    int line = 0;
    QImage shown = PaintAndShow(
        [&](Win::Canvas& canvas) {
            Win::ErrorHolder err;
            canvas.SetTextColour(kRed);
            // Opaque text takes the brush colour for its box, which is why green is expected
            // behind the red letters.
            canvas.SetBrushColour(kGreen);
            canvas.GetTextSize(u"Hi", size, err);
            canvas.GetCharSize(average, line, err);
            canvas.Text({0, 0}, u"Hi", err);
            canvas.SetTransparentText(true);
            canvas.Text({30, 0}, u"Hi", err);
            EXPECT_FALSE(err);
        },
        log);
    ASSERT_GT(size.width, 0);
    ASSERT_GT(size.height, 0);
    EXPECT_GT(average, 0);
    EXPECT_GE(line, size.height);
    // The opaque box is green where the letters leave it; the transparent
    // one leaves the window white.
    EXPECT_EQ(ColourAt(shown, size.width - 1, size.height - 1), kGreen);
    EXPECT_EQ(ColourAt(shown, 30 + size.width - 1, size.height - 1), kWhite);
    // Counts pure red pixels in the transparent text. Blended glyph edges do not match, so the
    // test asks for at least one and not for an exact number.
    int red = 0;
    for (int y = 0; y < size.height; ++y) {
        for (int x = 30; x < 30 + size.width; ++x)
            red += ColourAt(shown, x, y) == kRed;
    }
    EXPECT_GT(red, 0);
}

TEST(Canvas, BlitterCopiesPixelsAndAnUpdateCanvasShowsThemWithoutRepainting) {
    CallLog log;
    test::TestWindow made(log, {0, 0, 60, 40});
    // The first paint must be over before the calls are counted, or it would be taken for one
    // caused by the update canvas.
    made.window.Update();
    std::size_t paints = std::count(log.begin(), log.end(), "Paint");
    {
        Win::ErrorHolder err;
        Win::UpdateCanvas canvas(made.window, err);
        ASSERT_FALSE(err);
        canvas.SetBrushColour(kBlue);
        canvas.FilledRect({0, 0, 2, 2}, err);
        // Source and target are the same canvas here; the target rectangle gives the size, and the
        // point gives where copying starts.
        Win::Blitter(canvas, {10, 10, 12, 12}).BlitFrom(canvas, {0, 0}, err);
        EXPECT_FALSE(err);
    }
    test::Settle();
    QImage shown = test::WidgetOf(made.window)->grab().toImage();
    EXPECT_EQ(Row(shown, 10, 9, 13), ".bb.");
    EXPECT_EQ(Row(shown, 11, 9, 13), ".bb.");
    EXPECT_EQ(Row(shown, 12, 9, 13), "....");
    // Compared after the grab, so neither drawing through the update canvas nor taking the picture
    // may have called OnPaint.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Paint"), static_cast<std::ptrdiff_t>(paints));
}

// The second paint draws nothing, so the final colour tells whether the window was cleared before
// it: white with a background, the old red without.
TEST(FrameworkWindow, OnlyAClassWithBackgroundIsErasedBeforeEachPaint) {
    for (bool background : {true, false}) {
        CallLog log;
        int paints = 0;
        test::RecordingFactory factory(log, [&](test::RecordingController& c) {
            // Red on the first paint only.
            c.onPaint = [&](Win::Controller& controller) {
                if (paints++ > 0)
                    return;
                Win::ErrorHolder err;
                Win::PaintCanvas canvas(controller.Window(), err);
                canvas.SetBrushColour(kRed);
                canvas.FilledRect({0, 0, 20, 20}, err);
            };
        });
        Win::TopMaker maker(test::RegisterTopClass("Erase", false, background));
        maker.SetPosition({0, 0, 20, 20});
        Win::ErrorHolder err;
        Win::Dow window = maker.Create(factory, err);
        ASSERT_TRUE(window);
        window.Update();
        window.Invalidate();
        window.Update();
        // With fewer than two paints the colour check would prove nothing about erasing.
        EXPECT_GE(paints, 2);
        QImage shown = test::WidgetOf(window)->grab().toImage();
        EXPECT_EQ(ColourAt(shown, 5, 5), background ? kWhite : kRed) << background;
        // The callback refers to locals of this loop pass, so the window is destroyed before they
        // go out of scope.
        window.Destroy();
        test::Settle();
    }
}

TEST(MemCanvas, DrawsOnItsBitmapWhichBlitsOntoTheWindow) {
    CallLog log;
    // Declared outside the callback so that its pixels can still be read once the painting
    // canvases are gone.
    Win::DdBitmap bitmap;
    QImage shown = PaintAndShow(
        [&](Win::Canvas& canvas) {
            Win::ErrorHolder err;
            bitmap.CreateCompatible(canvas, 8, 6, err);
            // ASSERT leaves just the callback, not the test; the checks further down still run.
            ASSERT_FALSE(err);
            Win::MemCanvas memory(canvas, bitmap, err);
            ASSERT_FALSE(err);
            memory.SetBrushColour(kBlue);
            memory.FilledRect({0, 0, 8, 6}, err);
            memory.SetPenColour(kRed);
            memory.Rect({0, 0, 8, 6}, err);
            // The 8 by 6 bitmap lands on columns 20 to 27 and rows 10 to 15, so the rows read from
            // column 19 show one white pixel on either side.
            Win::Blitter(canvas, {20, 10, 28, 16}).BlitFrom(memory, {0, 0}, err);
            EXPECT_FALSE(err);
        },
        log);
    EXPECT_EQ(bitmap.PixelAt({0, 0}), kRed);
    EXPECT_EQ(bitmap.PixelAt({7, 5}), kRed);
    EXPECT_EQ(bitmap.PixelAt({3, 3}), kBlue);
    EXPECT_EQ(Row(shown, 9, 19, 29), "..........");
    EXPECT_EQ(Row(shown, 10, 19, 29), ".rrrrrrrr.");
    EXPECT_EQ(Row(shown, 12, 19, 29), ".rbbbbbbr.");
    EXPECT_EQ(Row(shown, 15, 19, 29), ".rrrrrrrr.");
    EXPECT_EQ(Row(shown, 16, 19, 29), "..........");

    Win::DdBitmap empty;
    Win::ErrorHolder err;
    Win::PaintCanvas none(Win::Dow(), err);
    // Discards the expected failure of the paint canvas, so that the holder can show the one from
    // the memory canvas.
    err.Release();
    Win::MemCanvas memory(none, empty, err);
    EXPECT_TRUE(err.Holds(Win::kMemCanvasFailed));
}

// A canvas made for an empty window handle is invalid, yet drawing on it must report an error and
// not crash. A fresh holder for each call keeps an earlier failure from hiding the code under
// test.
TEST(Canvas, OperationsWithoutAPainterHandUpTheirFailures) {
    Win::ErrorHolder err;
    Win::PaintCanvas canvas(Win::Dow(), err);
    EXPECT_TRUE(err.Holds(Win::kPaintCanvasFailed));
    EXPECT_FALSE(canvas.IsValid());
    Win::ErrorHolder line;
    canvas.Line({0, 0}, {1, 1}, line);
    EXPECT_TRUE(line.Holds(Win::kLineFailed));
    Win::ErrorHolder rect;
    canvas.Rect({0, 0, 1, 1}, rect);
    EXPECT_TRUE(rect.Holds(Win::kRectFailed));
    Win::ErrorHolder text;
    canvas.Text({0, 0}, u"x", text);
    EXPECT_TRUE(text.Holds(Win::kTextFailed));
    Win::ErrorHolder blit;
    Win::Blitter(canvas, {0, 0, 1, 1}).BlitFrom(canvas, {0, 0}, blit);
    EXPECT_TRUE(blit.Holds(Win::kBlitFailed));
}

TEST(SaveWindowPicture, WritesWhatTheWindowShowsAsPng) {
    CallLog log;
    test::TempFolder folder;
    test::TestWindow made(log, {0, 0, 30, 20}, false, [](test::RecordingController& c) {
        c.onPaint = [](Win::Controller& controller) {
            Win::ErrorHolder err;
            Win::PaintCanvas canvas(controller.Window(), err);
            canvas.SetBrushColour(kRed);
            canvas.FilledRect({0, 0, 30, 20}, err);
        };
    });
    std::string path = folder.Narrow("window.png");
    // The test makes no Update call of its own before saving, and still expects the painted red in
    // the file.
    ASSERT_TRUE(Win::SaveWindowPicture(made.window, path));
    QImage saved(QString::fromStdString(path), "PNG");
    ASSERT_EQ(saved.size(), QSize(30, 20));
    EXPECT_EQ(ColourAt(saved, 15, 10), kRed);
    // The subfolder does not exist in the temporary folder, and saving must answer false instead
    // of creating it.
    EXPECT_FALSE(Win::SaveWindowPicture(made.window, folder.Narrow("missing/window.png")));
}

}  // namespace
