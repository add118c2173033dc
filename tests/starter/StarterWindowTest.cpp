// The starter's window offscreen: the menu, choices drawn pressed under the
// stylus, releases that take a choice or give it up, the emblem's fade and
// the programs started.
#ifdef KIV_STARTER_TESTS

#include <gtest/gtest.h>

#include <QApplication>

#include "Platform/WindowMessages/WindowClassReceiver.h"
#include "StarterSupport.h"
#include "WinLib2/Window/Maker.h"
#include "starter/Choices.h"
#include "starter/StarterIds.h"
#include "starter/StarterWindow.h"

namespace test {
namespace {

// Screen coordinates, with the last pixel at (200, 271). FadedPixel subtracts the corner to reach
// the emblem's own pixels.
constexpr QRect kEmblemArea(35, 106, 166, 166);

// The pixels of screen that differ from expected, at most a few, told as
// "(x, y)"; empty when every pixel is as expected.
std::string Differences(const QImage& screen, const QImage& expected) {
    // Besides reporting, this keeps pixel() within both images. A closed window ends here too, as
    // its screen is an empty image.
    if (screen.size() != expected.size())
        return "the sizes differ";
    std::string found;
    int count = 0;
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            // The counter moves only for a differing pixel, because && stops before it otherwise.
            // With 7 differences the text names five positions and ends in "7 pixels".
            if (screen.pixel(x, y) != expected.pixel(x, y) && ++count <= 5)
                found += "(" + std::to_string(x) + ", " + std::to_string(y) + ") ";
        }
    }
    return count ? found + std::to_string(count) + " pixels" : "";
}

// The point is in screen coordinates and must lie in the choice's rectangle, since it is moved to
// the mask's corner without a check.
bool IsMaskBlack(int choice, QPoint at) {
    const starter::ChoiceSpec& spec = starter::kChoices[choice];
    QImage mask = StarterPicture(spec.maskBitmap);
    return mask.pixel(at.x() - spec.rect.left, at.y() - spec.rect.top) == qRgb(0, 0, 0);
}

QPoint CentreOf(int choice) {
    const Win::Rect& rect = starter::kChoices[choice].rect;
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

TEST(StarterWindow, ShowsTheMenuOnAWindowOfTheScreensSize) {
    StarterWindow starter;
    EXPECT_EQ(starter.Window().Text(), u"Larkvale");
    EXPECT_EQ(starter.Window().ClientRect(), (Win::Rect{0, 0, 240, 320}));
    EXPECT_EQ(Differences(starter.Screen(), MenuWith(-1)), "");
    starter.SaveScreenshot("starter-menu");
}

TEST(StarterWindow, IsNotMadeWhileAnotherProgramHoldsItsClassName) {
    Platform::WindowClassReceiver other;
    Win::ErrorHolder err;
    // A bare receiver in this process is enough to occupy the class name.
    other.Open(
        starter::kStarterClass, [](const Platform::WindowMessage&) {}, err);
    ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
    starter::StarterControllerFactory factory({});
    starter::RegisterStarterClass(err);
    // Registering the class still works; making the window is the step that fails, with an error
    // of its own.
    ASSERT_FALSE(err);
    Win::Dow window = starter::CreateStarterWindow(factory, err);
    EXPECT_FALSE(window);
    EXPECT_TRUE(err.Holds(Win::kTopMakerFailed));
    Settle();
}

TEST(StarterWindow, TapsOffAChoicesMaskInsideItsRectangleDoNothing) {
    // firstRectangle counts choices from 0, while the descriptions count from 1.
    struct Case {
        const char* where;
        QPoint at;
        int firstRectangle;
    };
    const Case cases[] = {
        {"choice 1's top-left corner", {27, 93}, 0},
        {"a row that choices 1 and 2 share", {119, 152}, 0},
        {"the gap between choices 2 and 3", {119, 191}, 1},
        {"a row that choices 3 and 4 share", {119, 230}, 2},
        {"choice 4's bottom-right corner", {205, 283}, 3},
    };
    StarterWindow starter;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // These two checks prove that the point is what the row claims, inside a rectangle but off
        // its mask, so that moved artwork fails here and does not quietly weaken the test. On a
        // row shared by two choices the earlier one is expected.
        ASSERT_EQ(starter::FirstChoiceContaining(Win::Point{c.at.x(), c.at.y()}), c.firstRectangle);
        ASSERT_FALSE(IsMaskBlack(c.firstRectangle, c.at));
        starter.PenDown(c.at);
        EXPECT_EQ(Differences(starter.Screen(), MenuWith(-1)), "");
        starter.PenUp(c.at);
        Settle();
        EXPECT_EQ(Differences(starter.Screen(), MenuWith(-1)), "");
    }
    // An empty list means that no fade began, so no choice was taken.
    EXPECT_TRUE(starter.pauses.empty());
    EXPECT_TRUE(starter.IsOpen());
    EXPECT_EQ(starter.programs.StartedWith("kivbrowser"), "");
    EXPECT_EQ(starter.programs.StartedWith("kiv"), "");
}

TEST(StarterWindow, APressedChoiceReleasedOnAnotherIsRestoredAndStartsNothing) {
    StarterWindow starter;
    starter.PenDown(CentreOf(1));
    // No pumping is needed: the press is drawn by the time PenDown returns.
    EXPECT_EQ(Differences(starter.Screen(), MenuWith(1)), "");
    starter.SaveScreenshot("starter-pressed");
    starter.PenMove(CentreOf(2));
    starter.PenUp(CentreOf(2));
    // Restoring the picture may take queued messages, hence the bounded wait instead of a single
    // look.
    ASSERT_TRUE(PumpUntil([&] { return Differences(starter.Screen(), MenuWith(-1)).empty(); }));
    Settle();
    EXPECT_TRUE(starter.pauses.empty());
    EXPECT_TRUE(starter.IsOpen());
    EXPECT_EQ(starter.programs.StartedWith("kiv"), "");

    // Released outside every choice, the same.
    starter.PenDown(CentreOf(3));
    EXPECT_EQ(Differences(starter.Screen(), MenuWith(3)), "");
    starter.PenUp({5, 5});
    ASSERT_TRUE(PumpUntil([&] { return Differences(starter.Screen(), MenuWith(-1)).empty(); }));
    EXPECT_TRUE(starter.IsOpen());
}

TEST(StarterWindow, APressWithoutItsReleaseIsGivenUpAtTheNextPress) {
    StarterWindow starter;
    starter.PenDown(CentreOf(1));
    // No release came for choice 1, so this press has to undo it before drawing its own. If it did
    // not, the comparison below would find both pressed.
    starter.PenDown(CentreOf(2));
    EXPECT_EQ(Differences(starter.Screen(), MenuWith(2)), "");
    starter.PenUp(CentreOf(2));
    // "Edit" belongs to choice 2, which shows that the release went to the second press.
    EXPECT_EQ(starter.programs.WaitForStart("kiv"), "Edit");
}

// What one step of the fade shows at p: the emblem mixed into the menu
// under it by weight (of 128) where the emblem's mask is black.
QRgb FadedPixel(int weight, QPoint p, const QImage& under) {
    // The point must lie in kEmblemArea, since it is used as an index into the mask and the
    // emblem.
    QPoint inside = p - kEmblemArea.topLeft();
    QRgb background = under.pixel(p);
    if (StarterPicture(starter::kFadeMaskBitmap).pixel(inside) != qRgb(0, 0, 0))
        return background;
    QRgb emblem = StarterPicture(starter::kFadeBitmap).pixel(inside);
    // Works the mix out again rather than calling the starter's own function, so a mistake there
    // cannot confirm itself. Each share is rounded down before adding: weight 16 with picture 255
    // on ground 0 gives 31.
    auto mix = [weight](int picture, int ground) {
        return std::min(255, weight * picture / 128) + std::min(255, (128 - weight) * ground / 128);
    };
    return qRgb(mix(qRed(emblem), qRed(background)), mix(qGreen(emblem), qGreen(background)),
                mix(qBlue(emblem), qBlue(background)));
}

TEST(StarterWindow, ATapOnReadChannelsFadesInTheEmblemThenOpensTheIndexAndCloses) {
    StarterWindow starter;
    QPoint on(119, 140);
    // Off the mask the tap would be ignored, so the point is checked first.
    ASSERT_TRUE(IsMaskBlack(0, on));
    starter.Tap(on);

    // Eight fade steps and one closing wait. The whole fade runs within Tap, so the list is
    // complete here.
    ASSERT_EQ(starter.pauses.size(), 9u);
    // The fade goes over the menu with the choice still pressed, not over the plain one.
    QImage under = MenuWith(0);
    // The points include the emblem's middle and its corners: (37, 108) is (2, 2) inside it and
    // (200, 271) is its last pixel, (165, 165).
    const QPoint points[] = {{118, 189}, {118, 108}, {40, 190}, {60, 130}, {150, 250}, {37, 108}, {200, 271}};
    for (int step = 0; step < 8; ++step) {
        SCOPED_TRACE("step " + std::to_string(step + 1));
        const Pause& pause = starter.pauses[step];
        EXPECT_EQ(pause.milliseconds, 30);
        // Each step is expected as a mix with the untouched menu. A fade that mixed into its own
        // previous result would differ from the second step on.
        int weight = 16 * (step + 1);
        for (QPoint p : points)
            EXPECT_EQ(pause.screen.pixel(p), FadedPixel(weight, p, under)) << p.x() << ", " << p.y();
        // Beside the emblem the menu shows choice 1 pressed.
        EXPECT_EQ(pause.screen.pixel(10, 10), under.pixel(10, 10));
        EXPECT_EQ(pause.screen.pixel(30, 100), under.pixel(30, 100));
    }
    EXPECT_EQ(starter.pauses[8].milliseconds, 300);
    // The long wait begins with the finished emblem still on the screen, unchanged since the
    // eighth step.
    EXPECT_EQ(starter.pauses[8].screen.copy(kEmblemArea), starter.pauses[7].screen.copy(kEmblemArea));
    // At weight 128 the menu has no share left, so the screen shows the emblem's own pixel: (118 -
    // 35, 189 - 106) is (83, 83).
    EXPECT_EQ(starter.pauses[7].screen.pixel(118, 189), StarterPicture(starter::kFadeBitmap).pixel(83, 83));

    EXPECT_EQ(starter.programs.WaitForStart("kivbrowser"), "kiv:index");
    // The window closes by itself, but only once messages are handled.
    ASSERT_TRUE(PumpUntil([&] { return !starter.IsOpen(); }));
    EXPECT_EQ(starter.programs.StartedWith("kiv"), "");
    // Saves the fourth step, where the weight is 64 and menu and emblem have equal shares.
    if (const char* folder = std::getenv("LARKVALE_SCREENSHOTS"); folder && *folder)
        starter.pauses[3].screen.save(QString::fromStdString(std::string(folder) + "/starter-fading.png"),
                                      "PNG");
}

TEST(StarterWindow, TheOtherChoicesStartKivWithTheirWords) {
    const std::pair<int, const char*> cases[] = {{1, "Sync"}, {2, "Edit"}, {3, "New"}};
    for (auto [choice, word] : cases) {
        SCOPED_TRACE(word);
        // A new window for each choice, because taking one closes it; its program folder is new as
        // well, so no record is left from the round before.
        StarterWindow starter;
        ASSERT_TRUE(IsMaskBlack(choice, CentreOf(choice)));
        starter.Tap(CentreOf(choice));
        EXPECT_EQ(starter.pauses.size(), 9u);
        // Taps that waited while the emblem faded in are not taken.
        starter.Tap(CentreOf(0));
        EXPECT_EQ(starter.pauses.size(), 9u);
        EXPECT_EQ(starter.programs.WaitForStart("kiv"), word);
        ASSERT_TRUE(PumpUntil([&] { return !starter.IsOpen(); }));
        EXPECT_EQ(starter.programs.StartedWith("kivbrowser"), "");
    }
}

}  // namespace
}  // namespace test

#endif
