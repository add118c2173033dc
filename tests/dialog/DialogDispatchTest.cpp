// What a dialog controller is told while its dialog runs, and how the
// dialog ends: button clicks through the handler registered for the
// control first, the done button, Cancel, closing, Escape, posted messages,
// nested dialogs.

#include <gmock/gmock.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "DialogTestSupport.h"
#include "WinLib2/Qt/WidgetHandle.h"
#include "WinLib2/Window/Controls.h"
#include "WinLib2/Window/Messages.h"

namespace DialogTest {
namespace {

using ::testing::ElementsAre;
using Win::ControlClass;

// Runs small dialogs with a controller that logs each call, then compares the log and the result
// of Run with what is expected. A test sets the controller's callbacks, whose true means "taken",
// and registers with WhenRunning the step that acts on the open dialog; both must happen before
// Run, which blocks until the dialog ends. A dialog ends through EndDialog, called by the step or
// a callback, or through its default answer to something the controller did not take. The log
// closes with "destroy", so the entry before it tells what ended the dialog.
class DialogDispatchTest : public DialogFixture {};

// Three buttons to click plus Cancel. The order matters: the Enter test reaches button 12 as
// items[2].
Win::DialogTemplate ThreeButtons() {
    Win::DialogTemplate t;
    t.title = u"Buttons";
    t.rect = {0, 0, 160, 100};
    t.items = {Item(ControlClass::ePushButton, 10, u"Taken", {4, 20, 50, 34}),
               Item(ControlClass::ePushButton, 11, u"Declined", {54, 20, 100, 34}),
               Item(ControlClass::ePushButton, 12, u"Plain", {104, 20, 150, 34}),
               Item(ControlClass::ePushButton, Win::kIdCancel, u"Cancel", {104, 80, 150, 94})};
    return t;
}

Win::Button ButtonOf(Win::Dow dialog, int id) {
    return Win::Button(WinQt::ToHandle(ControlOf(dialog, id)));
}

// Clicks reach the handler of their identifier first; what it declines,
// and clicks of controls without one, reach OnControl.
TEST_F(DialogDispatchTest, AClickGoesToItsHandlerFirstThenToTheController) {
    RecordingController controller;
    // Both handlers write to the controller's own log, so the order of their calls and the
    // controller's can be checked; the flag says whether the handler takes the click.
    RecordingHandler taking(controller.log, true);
    RecordingHandler declining(controller.log, false);
    controller.SetHandler(10, &taking);
    controller.SetHandler(11, &declining);
    // Declines button 12 only. Unlike Cancel, an ordinary button whose click nobody takes leaves
    // the dialog open, so the step can go on to log "end".
    controller.onControl = [](const Win::Notification& n) { return n.id != 12; };
    WhenRunning([&](Win::Dow dialog) {
        ButtonOf(dialog, 10).Click();
        ButtonOf(dialog, 11).Click();
        QTest::mouseClick(ControlOf(dialog, 12), Qt::LeftButton);
        // Standing after all the click lines, this entry shows that clicks are delivered before
        // Click and mouseClick return.
        controller.log.push_back("end");
        controller.EndDialog(3);
    });
    EXPECT_EQ(Run(ThreeButtons(), controller), 3);
    const Win::Rect size = Win::DialogUnitsToPixels({0, 0, 160, 100});
    // Button 10 stops at its handler, 11 is told to its handler and then to the controller, and
    // 12, having no handler, goes straight to the controller.
    EXPECT_THAT(
        controller.log,
        ElementsAre("init", "size " + std::to_string(size.Width()) + "x" + std::to_string(size.Height()),
                    "handler 10 code 0 item -1 sub 0", "handler 11 code 0 item -1 sub 0",
                    "control 11 code 0 item -1 sub 0", "control 12 code 0 item -1 sub 0", "end", "destroy"));
}

TEST_F(DialogDispatchTest, TheNotificationNamesItsControl) {
    RecordingController controller;
    Win::Notification seen;
    controller.onControl = [&](const Win::Notification& n) {
        // Copied, so that the notification can be compared after the dialog has ended.
        seen = n;
        controller.EndDialog(1);
        return true;
    };
    Win::Dow button;
    WhenRunning([&](Win::Dow dialog) {
        button = ButtonOf(dialog, 12);
        ButtonOf(dialog, 12).Click();
    });
    Run(ThreeButtons(), controller);
    EXPECT_EQ(seen.from, button);
    EXPECT_EQ(seen.id, 12);
    EXPECT_EQ(seen.code, Win::kBnClicked);
}

TEST_F(DialogDispatchTest, TheDoneButtonIsAnOkInTheTopLineThatGivesOnCommand) {
    RecordingController controller;
    controller.onInit = [&] {
        // The first flag asks for the done button, the second for full size.
        Win::InitDialog(controller.Window(), true, false);
        return true;
    };
    controller.onCommand = [&](int id) {
        // The result carries the check: 42 comes out only if the command had the identifier kIdOk,
        // -1 for any other.
        controller.EndDialog(id == Win::kIdOk ? 42 : -1);
        return true;
    };
    WhenRunning([&](Win::Dow dialog) {
        auto* done = ControlAs<QPushButton>(dialog, Win::kIdOk);
        ASSERT_NE(done, nullptr);
        EXPECT_EQ(done->text(), "OK");
        QWidget* widget = WinQt::ToWidget(dialog.Handle());
        EXPECT_EQ(done->geometry().top(), 0);
        // QRect::right() is left + width - 1, so one is added to get the edge that must meet the
        // dialog's width.
        EXPECT_EQ(done->geometry().right() + 1, widget->width());
        QTest::mouseClick(done, Qt::LeftButton);
    });
    EXPECT_EQ(Run(ThreeButtons(), controller), 42);
    // The last entry is "destroy", so the one before it must be the command. The done button
    // arrives as a command, not as a "control" line like the template's buttons.
    EXPECT_EQ(controller.log.at(controller.log.size() - 2), "command 1");
}

// A done button that the controller does not take ends the dialog as done.
TEST_F(DialogDispatchTest, AnUnhandledDoneButtonEndsWithOk) {
    RecordingController controller;
    controller.onInit = [&] {
        Win::InitDialog(controller.Window(), true, false);
        return true;
    };
    // Nothing here calls EndDialog and no onCommand is set, so the dialog's default answer to the
    // command is what makes Run return.
    WhenRunning(
        [&](Win::Dow dialog) { Win::Button(WinQt::ToHandle(ControlOf(dialog, Win::kIdOk))).Click(); });
    EXPECT_EQ(Run(ThreeButtons(), controller), Win::kIdOk);
}

TEST_F(DialogDispatchTest, AFullScreenDialogWithoutOwnerFillsTheWorkArea) {
    RecordingController controller;
    controller.onInit = [&] {
        Win::InitDialog(controller.Window(), true, true);
        return true;
    };
    // Kept outside the step because the button's height is needed once more after the dialog has
    // gone.
    int strip = 0;
    WhenRunning([&](Win::Dow dialog) {
        QWidget* widget = WinQt::ToWidget(dialog.Handle());
        EXPECT_EQ(widget->size(), QSize(240, 294));
        QWidget* done = ControlOf(dialog, Win::kIdOk);
        ASSERT_NE(done, nullptr);
        EXPECT_EQ(done->geometry().right() + 1, 240);
        strip = done->height();
        // The strip is taken from the full height: with a strip of 20 the client area would be
        // 240x274. The parentheses around Win::Rect keep the macro from splitting its arguments at
        // the commas in the braces.
        EXPECT_EQ(dialog.ClientRect(), (Win::Rect{0, 0, 240, 294 - strip}));
        controller.EndDialog(0);
    });
    Run(ThreeButtons(), controller);
    // The controller is told the size of the client area, below the caption strip.
    const std::string size = "size 240x" + std::to_string(294 - strip);
    EXPECT_NE(std::find(controller.log.begin(), controller.log.end(), size), controller.log.end());
}

// The done button lies in a caption strip above the client area, so that a
// control in the template's top right corner stays whole; the controls'
// places, the client area's size and moves keep to the template's units.
TEST_F(DialogDispatchTest, TheDoneButtonCoversNoControl) {
    Win::DialogTemplate t;
    t.title = u"Larkvale";
    t.rect = {0, 0, 160, 164};
    t.items = {Item(ControlClass::eListView, 1015, u"", {4, 4, 156, 104}),
               Item(ControlClass::eStatic, 1020, u"Size", {111, 0, 160, 10}, Win::kStyleAlignRight)};
    RecordingController controller;
    controller.onInit = [&] {
        Win::InitDialog(controller.Window(), true, false);
        return true;
    };
    WhenRunning([&](Win::Dow dialog) {
        QWidget* done = ControlOf(dialog, Win::kIdOk);
        ASSERT_NE(done, nullptr);
        // Runs over the template itself, so each control is held against the rectangle it was
        // asked to have.
        for (const Win::DialogItem& item : t.items) {
            SCOPED_TRACE(item.id);
            QWidget* control = ControlOf(dialog, item.id);
            EXPECT_FALSE(control->geometry().intersects(done->geometry()));
            // WindowRect counts from the client area's corner, so the strip does not show up in
            // it, while the Qt geometry of the same control includes the strip.
            EXPECT_EQ(dialog.Child(item.id).WindowRect(), Win::DialogUnitsToPixels(item.rect));
        }
        const Win::Rect pixels = Win::DialogUnitsToPixels(t.rect);
        EXPECT_EQ(dialog.ClientRect(), (Win::Rect{0, 0, pixels.Width(), pixels.Height()}));
        Win::Dow list = dialog.Child(1015);
        list.Move({0, 0, 50, 20});
        EXPECT_EQ(list.WindowRect(), (Win::Rect{0, 0, 50, 20}));
        // Moved to 0,0, the list has its top directly under the strip: client row 0 is the widget
        // row after the button's last one.
        EXPECT_EQ(ControlOf(dialog, 1015)->geometry().top(), done->geometry().bottom() + 1);
        EXPECT_EQ(list.ClientToScreen({0, 0}), dialog.ClientToScreen({0, 0}));
        controller.EndDialog(0);
    });
    Run(t, controller);
}

TEST_F(DialogDispatchTest, AFullScreenDialogIsAsLargeAsItsOwnersTopWindow) {
    QWidget top;
    top.setGeometry(30, 40, 300, 400);
    QWidget inner(&top);
    inner.setGeometry(10, 10, 50, 50);
    top.show();
    RecordingController controller;
    controller.onInit = [&] {
        Win::InitDialog(controller.Window(), false, true);
        return true;
    };
    WhenRunning([&](Win::Dow dialog) {
        // The owner passed to Run is the small inner widget, yet the dialog takes the place and
        // size of the window around it, 300x400 at 30,40, and not the inner 50x50.
        EXPECT_EQ(WinQt::ToWidget(dialog.Handle())->geometry(), top.geometry());
        EXPECT_EQ(ControlOf(dialog, Win::kIdOk), nullptr);
        controller.EndDialog(0);
    });
    Run(ThreeButtons(), controller, WinQt::ToHandle(&inner));
}

// Enter in an edit is the done button's command, as the handheld's
// dialogs have it; with a default button it presses that button instead.
TEST_F(DialogDispatchTest, EnterGivesTheDoneCommandOrPressesTheDefaultButton) {
    Win::DialogTemplate t = ThreeButtons();
    t.items.push_back(Item(ControlClass::eEdit, 1000, u"", {4, 40, 80, 52}));
    // The plain round has to come first: the template is shared by both rounds, and the style set
    // in the second one stays in it.
    for (const bool withDefault : {false, true}) {
        SCOPED_TRACE(withDefault);
        if (withDefault) {
            t.items[2].style = Win::kStyleDefaultButton;
        }
        RecordingController controller;
        // Taking the command keeps the dialog open. Untaken, it would end the dialog with kIdOk
        // before the step's EndDialog(4).
        controller.onCommand = [](int) { return true; };
        WhenRunning([&](Win::Dow dialog) {
            // The edit gets the focus only if its window is the active one.
            QApplication::setActiveWindow(WinQt::ToWidget(dialog.Handle()));
            ControlOf(dialog, 1000)->setFocus();
            QTest::keyClick(ControlOf(dialog, 1000), Qt::Key_Return);
            controller.EndDialog(4);
        });
        EXPECT_EQ(Run(t, controller), 4);
        const std::string expected = withDefault ? "control 12 code 0 item -1 sub 0" : "command 1";
        EXPECT_NE(std::find(controller.log.begin(), controller.log.end(), expected), controller.log.end());
    }
}

struct EndingCase {
    const char* name;
    std::function<void(Win::Dow)> act;
    // The log entry expected just before "destroy".
    const char* told;
};

// Each way of ending a dialog that its controller does not take ends it
// with 0, after telling the controller.
TEST_F(DialogDispatchTest, UnhandledCancelCloseAndEscapeEndWithZero) {
    // Cancel reaches the controller as a control notification, while the other three ways all
    // arrive as a close.
    const EndingCase cases[] = {
        {"Cancel button", [](Win::Dow d) { ButtonOf(d, Win::kIdCancel).Click(); },
         "control 2 code 0 item -1 sub 0"},
        {"close button", [](Win::Dow d) { WinQt::ToWidget(d.Handle())->close(); }, "close"},
        {"posted close", [](Win::Dow d) { d.Post(Win::kWmClose); }, "close"},
        {"Escape", [](Win::Dow d) { QTest::keyClick(WinQt::ToWidget(d.Handle()), Qt::Key_Escape); },
         "close"},
    };
    for (const EndingCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingController controller;
        // The action is the whole step: no EndDialog follows, so Run returns only if the action
        // itself ends the dialog.
        WhenRunning(c.act);
        EXPECT_EQ(Run(ThreeButtons(), controller), 0);
        EXPECT_EQ(controller.log.at(controller.log.size() - 2), c.told);
        EXPECT_EQ(controller.log.back(), "destroy");
    }
}

// A controller that takes Cancel and closing keeps the dialog open.
TEST_F(DialogDispatchTest, AHandledCancelOrCloseKeepsTheDialogOpen) {
    RecordingController controller;
    controller.onControl = [](const Win::Notification&) { return true; };
    controller.onClose = [] { return true; };
    WhenRunning([&](Win::Dow dialog) {
        // Three attempts in a row, each of which would end an untaken dialog with 0; the result 9
        // shows that only EndDialog ended this one.
        ButtonOf(dialog, Win::kIdCancel).Click();
        WinQt::ToWidget(dialog.Handle())->close();
        QTest::keyClick(WinQt::ToWidget(dialog.Handle()), Qt::Key_Escape);
        EXPECT_EQ(Win::ActiveModalDialog(), dialog);
        EXPECT_TRUE(WinQt::ToWidget(dialog.Handle())->isVisible());
        controller.EndDialog(9);
    });
    EXPECT_EQ(Run(ThreeButtons(), controller), 9);
}

TEST_F(DialogDispatchTest, PostedMessagesReachTheController) {
    RecordingController controller;
    controller.onCommand = [&](int id) {
        controller.EndDialog(id);
        return true;
    };
    WhenRunning([&](Win::Dow dialog) {
        dialog.Post(Win::kWmUser + 45, 7, -1);
        // The identifier is the low 16 bits of the value: 0x10000 | 77 is 65613, and the
        // controller is told 77. This message ends the dialog, so it is posted last.
        dialog.Post(Win::kWmCommand, 0x10000 | 77);
    });
    EXPECT_EQ(Run(ThreeButtons(), controller), 77);
    // Checks only that both entries are in the log, not their order or what else is there.
    EXPECT_THAT(controller.log, ::testing::IsSupersetOf({"user 1069 7 -1", "command 77"}));
}

TEST_F(DialogDispatchTest, EndingDuringInitializationNeverShowsTheDialog) {
    RecordingController controller;
    controller.onInit = [&] {
        controller.EndDialog(6);
        return true;
    };
    EXPECT_EQ(Run(ThreeButtons(), controller), 6);
    // The full list matters: with no "size" entry between the two, the dialog went from
    // initialization straight to its end.
    EXPECT_THAT(controller.log, ElementsAre("init", "destroy"));
    // The controller lets go of the dialog that has gone; ending again does nothing.
    EXPECT_FALSE(controller.Window());
    controller.EndDialog(1);
}

// A button of the outer dialog opens an inner one; while it runs it is the
// active dialog, and the outer one is again when it has ended.
TEST_F(DialogDispatchTest, NestedDialogsAndTheActiveOne) {
    RecordingController outer;
    RecordingController inner;
    Win::Dow outerDialog;
    // Starts at -1 so that the 0 expected later can come only from the inner dialog.
    int innerResult = -1;
    outer.onControl = [&](const Win::Notification&) {
        // Registered from within the outer dialog's step, and before RunModalDialog, so this step
        // runs in the inner dialog.
        WhenRunning([&](Win::Dow dialog) {
            EXPECT_NE(dialog, outerDialog);
            EXPECT_EQ(dialog, inner.Window());
            EXPECT_EQ(WinQt::ToWidget(dialog.Handle())->parentWidget(),
                      WinQt::ToWidget(outerDialog.Handle()));
            // The inner controller has no onControl, so Cancel is untaken and ends the inner
            // dialog with 0.
            ButtonOf(dialog, Win::kIdCancel).Click();
        });
        Win::ErrorHolder err;
        innerResult = Win::RunModalDialog(outer.Window(), ThreeButtons(), inner, err);
        // RunModalDialog returns after the inner dialog has ended, and the outer one has not been
        // ended yet, so it must be active here.
        EXPECT_EQ(Win::ActiveModalDialog(), outerDialog);
        // Adds 20 to the inner result, 0, so the outer dialog's 20 shows that the inner one
        // finished first.
        outer.EndDialog(innerResult + 20);
        return true;
    };
    WhenRunning([&](Win::Dow dialog) {
        // Must be set before the click, since onControl runs inside Click and reads it.
        outerDialog = dialog;
        ButtonOf(dialog, 12).Click();
    });
    EXPECT_EQ(Run(ThreeButtons(), outer), 20);
    EXPECT_EQ(innerResult, 0);
    EXPECT_FALSE(Win::ActiveModalDialog());
}

}  // namespace
}  // namespace DialogTest
