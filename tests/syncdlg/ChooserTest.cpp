// The synchronization chooser (dialog 106) driven by the pen: its markers
// as drawn, the three-tap cycle of an override, taps that start in one
// area and end in another, and its two picture buttons.

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <string>
#include <vector>

#include "Kiv/src/SyncDialogs/ChooserDialog.h"
#include "Kiv/src/SyncDialogs/SyncDialogTemplates.h"
#include "Kiv/src/SyncDialogs/SyncResources.h"
#include "SyncDialogSupport.h"

namespace test {
namespace {

using namespace SyncDialogIds;

// The side of a marker's square in pixels; Marker needs it to find the square beside a label.
constexpr int kMarkerSize = 10;

// A modal dialog blocks its caller until it closes. Each test therefore hands its pen steps to
// _script first, to be taken once the dialog is open, and checks what they collected after Run or
// Ask has returned.
class Chooser : public SyncDialogTest {
protected:
    // Looked up anew at each use, because the dialog doesn't exist yet when a test registers its
    // steps and is gone after they end.
    static Win::Dow Dialog() { return ActiveDialogWith(kChooserPanel); }
    static std::function<bool()> ChooserOpen() {
        return [] { return static_cast<bool>(Dialog()); };
    }
    static QWidget* Panel() { return WidgetOf(Dialog().Child(kChooserPanel)); }

    static QPoint Centre(const Win::Rect& rect) {
        return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    // The label's rectangle serves unchanged as a position in the panel, so both must count from
    // the same origin.
    static QPoint AreaPoint(int label) { return Centre(Dialog().Child(label).WindowRect()); }
    // Has to lie on the panel but in none of the areas that react to a tap.
    static QPoint Outside() { return {2, 150}; }

    // The pen goes down at one point of widget and up at another.
    static void Pen(QWidget* widget, QPoint down, QPoint up) {
        // All three events go to the widget where the pen went down, even if the second point is
        // beyond its edge. This is how a slip is played.
        QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, down);
        QTest::mouseMove(widget, up);
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, up);
    }
    static void Tap(int label) { Pen(Panel(), AreaPoint(label), AreaPoint(label)); }
    static void ClickButton(int id) {
        // A button is a widget of its own, so its points count from its own corner and not from
        // the panel's.
        QWidget* button = WidgetOf(Dialog().Child(id));
        Pen(button, button->rect().center(), button->rect().center());
    }

    // What the marker of a label shows, as a person would name it.
    static std::string Marker(int label) {
        const Win::Rect place = Dialog().Child(label).WindowRect();
        const QImage picture = Panel()->grab().toImage();
        // The marker stands at the label's left edge, centred in its height. For a label at 100
        // with a height of 20 it starts at 105, and the pixels are read at 110.
        const int top = place.top + (place.Height() - kMarkerSize) / 2;
        const QColor middle = picture.pixelColor(place.left + 5, top + 5);
        const QColor fill = picture.pixelColor(place.left + 1, top + 5);
        // The three choices are told apart by the middle of the marker: light is open, blue is
        // chosen. A "?" matches no expected name, so an unknown colour fails the test.
        if (label == kExpiredLabel || label == kCheckedLabel || label == kAllLabel)
            return middle.lightness() > 200                  ? "open"
                   : middle.blue() > 90 && middle.red() < 60 ? "chosen"
                                                             : "?";
        // An override is read near the left edge instead: green is on, red is off, and a light
        // grey with red and blue less than 30 apart is keep.
        if (fill.green() > 120 && fill.red() < 90)
            return "on";
        if (fill.red() > 170 && fill.green() < 90)
            return "off";
        return std::abs(fill.red() - fill.blue()) < 30 && fill.lightness() > 150 ? "keep" : "?";
    }
    static std::vector<std::string> ChoiceMarkers() {
        return {Marker(kExpiredLabel), Marker(kCheckedLabel), Marker(kAllLabel)};
    }

    // Works on a dialog object the test owns, so its options can be read between taps. Ask goes
    // through AskSyncChoice and sees only the final options.
    int Run(ChooserDialog& dialog) {
        _script.Start();
        Win::ErrorHolder err;
        const int result = Win::RunModalDialog(Win::Dow(), ChooserDialogTemplate(), dialog, err);
        _script.Stop();
        EXPECT_FALSE(err);
        // Guards against a dialog that closes early, which would leave the collected values
        // incomplete.
        EXPECT_TRUE(_script.Done()) << "the dialog ended before every step was taken";
        return result;
    }
    bool Ask(SyncOptions& options) {
        _script.Start();
        const bool chosen = AskSyncChoice(Win::Dow(), options);
        _script.Stop();
        EXPECT_TRUE(_script.Done()) << "the dialog ended before every step was taken";
        return chosen;
    }
};

TEST_F(Chooser, ThreeTapsOnImagesStepItsOverrideThroughOffAndOnBackToKeep) {
    ChooserDialog dialog{SyncOptions()};
    std::vector<std::uint32_t> overrides;
    std::vector<std::string> markers;
    bool openAfterSlippingOff = false;
    _script.When(ChooserOpen(), [&] {
        // The marker is read once before the taps and once after each, so there are four markers
        // for three overrides.
        markers.push_back(Marker(kImagesLabel));
        for (int tap = 0; tap < 3; ++tap) {
            Tap(kImagesLabel);
            overrides.push_back(dialog.Options().images);
            markers.push_back(Marker(kImagesLabel));
        }
        Screenshot(Dialog(), "sync-chooser");
        // Pressed on the button, the pen slips off before it is lifted.
        QWidget* button = WidgetOf(Dialog().Child(kSynchronizeButton));
        // The pen is lifted 20 pixels beyond the corner in both directions, so the button must not
        // act.
        Pen(button, button->rect().center(), button->rect().bottomRight() + QPoint(20, 20));
        // Noted here and checked after the run, since the next click closes the dialog.
        openAfterSlippingOff = static_cast<bool>(Dialog());
        ClickButton(kSynchronizeButton);
    });

    EXPECT_EQ(Run(dialog), Win::kIdOk);
    EXPECT_EQ(overrides, (std::vector<std::uint32_t>{kOptionOff, kOptionOn, kKeepOption}));
    EXPECT_EQ(markers, (std::vector<std::string>{"keep", "off", "on", "keep"}));
    EXPECT_TRUE(openAfterSlippingOff);
    EXPECT_EQ(dialog.Options().files, kKeepOption);
}

// Pressed in one area and lifted in another or outside, nothing acts.
TEST_F(Chooser, APressHereAndAReleaseThereChangesNothing) {
    // None of these is what a new SyncOptions starts with, so the markers show whether the given
    // options were taken over.
    SyncOptions options{ChannelChoice::eChecked, kOptionOn, kOptionOff};
    std::vector<std::string> before, afterSlips, afterTap;
    _script.When(ChooserOpen(), [&] {
        auto look = [] {
            std::vector<std::string> markers = ChoiceMarkers();
            markers.push_back(Marker(kImagesLabel));
            markers.push_back(Marker(kFilesLabel));
            return markers;
        };
        before = look();
        // The three kinds of slip: from one area to another, from an area to the outside, and from
        // the outside into an area.
        Pen(Panel(), AreaPoint(kImagesLabel), AreaPoint(kFilesLabel));
        Pen(Panel(), AreaPoint(kAllLabel), Outside());
        Pen(Panel(), Outside(), AreaPoint(kExpiredLabel));
        afterSlips = look();
        // A proper tap after the slips shows that no half-finished press is left behind and that
        // the panel still reacts.
        Tap(kAllLabel);
        afterTap = look();
        ClickButton(kCancelButton);
    });

    EXPECT_FALSE(Ask(options));
    EXPECT_EQ(before, (std::vector<std::string>{"open", "chosen", "open", "on", "off"}))
        << "the dialog starts from the options given";
    EXPECT_EQ(afterSlips, before);
    EXPECT_EQ(afterTap, (std::vector<std::string>{"open", "open", "chosen", "on", "off"}));
    // The tap had already moved the choice to all inside the dialog, so this proves that it works
    // on a copy.
    EXPECT_EQ(options.choice, ChannelChoice::eChecked) << "Cancel keeps the options as they were";
}

TEST_F(Chooser, SynchronizeAnswersTheChoice) {
    SyncOptions options;
    _script.When(ChooserOpen(), [&] {
        Tap(kAllLabel);
        // Two taps from keep: the first gives off, the second on.
        Tap(kFilesLabel);
        Tap(kFilesLabel);
        ClickButton(kSynchronizeButton);
    });

    EXPECT_TRUE(Ask(options));
    EXPECT_EQ(options.choice, ChannelChoice::eAll);
    // Taps on the other labels leave the images override alone.
    EXPECT_EQ(options.images, kKeepOption);
    EXPECT_EQ(options.files, kOptionOn);
}

}  // namespace
}  // namespace test
