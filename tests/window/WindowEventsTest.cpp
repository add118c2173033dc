// Qt's events as calls of the controller's handlers, and the defaults
// that follow a handler that declines.

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "WinLib2/Window/Messages.h"
#include "WindowTestSupport.h"

namespace {

using test::CallLog;

// The point is in the widget's own pixels. sendEvent returns only after the handlers have run, so
// the log can be compared right away, and it leaves the event to its caller, so the event can live
// on the stack.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

void SendKey(QWidget* widget, int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

using test::CallsSince;

// The window spans 10 to 130 and 20 to 100, which gives 120x80 in both calls. Create comes first,
// so a controller can set itself up before it hears of a size.
TEST(FrameworkWindow, CreationCallsCreateThenSizeWithTheClientSize) {
    CallLog log;
    test::TestWindow made(log, {10, 20, 130, 100});
    ASSERT_TRUE(made.window);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "Create 0 120x80");
    EXPECT_EQ(log[1], "Size 120x80 0");
    EXPECT_EQ(made.window.Text(), u"Test window");
    EXPECT_TRUE(made.window.IsVisible());
    // Client coordinates start at 0, 0 wherever the window stands.
    EXPECT_EQ(made.window.ClientRect(), (Win::Rect{0, 0, 120, 80}));

    std::size_t mark = log.size();
    // The new rectangle is 210 - 10 = 200 wide and 170 - 20 = 150 high. The change must be told
    // exactly once, even after the pending events have run.
    made.window.Move({10, 20, 210, 170});
    test::Settle();
    EXPECT_EQ(CallsSince(log, mark), std::vector<std::string>{"Size 200x150 0"});
}

// The last number of each entry holds the buttons that are down, 1 for the left and 2 for the
// right. A release ends in 0 because its own button is already up.
TEST(FrameworkWindow, PenEventsReachTheirHandlersInClientPixels) {
    CallLog log;
    test::TestWindow made(log);
    QWidget* widget = test::WidgetOf(made.window);
    std::size_t mark = log.size();
    SendMouse(widget, QEvent::MouseButtonPress, {5, 7}, Qt::LeftButton, Qt::LeftButton);
    SendMouse(widget, QEvent::MouseMove, {6, 9}, Qt::NoButton, Qt::LeftButton);
    SendMouse(widget, QEvent::MouseButtonRelease, {6, 9}, Qt::LeftButton, Qt::NoButton);
    SendMouse(widget, QEvent::MouseMove, {30, 40}, Qt::NoButton, Qt::NoButton);
    SendMouse(widget, QEvent::MouseButtonPress, {11, 12}, Qt::RightButton, Qt::RightButton);
    std::vector<std::string> expected = {"LButtonDown 5 7 1", "MouseMove 6 9 1", "LButtonUp 6 9 0",
                                         "MouseMove 30 40 0", "RButtonDown 11 12 2"};
    EXPECT_EQ(CallsSince(log, mark), expected);
}

// Without the class's consent the second press of a quick pair arrives as an ordinary LButtonDown,
// so no tap is lost.
TEST(FrameworkWindow, DoubleTapsNeedTheClassToAskForThem) {
    for (bool doubleClicks : {true, false}) {
        CallLog log;
        test::TestWindow made(log, {0, 0, 50, 50}, doubleClicks);
        std::size_t mark = log.size();
        SendMouse(test::WidgetOf(made.window), QEvent::MouseButtonDblClick, {3, 4}, Qt::LeftButton,
                  Qt::LeftButton);
        std::vector<std::string> expected = {doubleClicks ? "LButtonDblClk 3 4 1" : "LButtonDown 3 4 1"};
        EXPECT_EQ(CallsSince(log, mark), expected) << doubleClicks;
    }
}

// Qt's key codes are translated before the handler is called, and a key with no translation calls
// no handler.
TEST(FrameworkWindow, KeysArriveAsVirtualKeys) {
    CallLog log;
    test::TestWindow made(log);
    struct Case {
        int qtKey;
        int virtualKey;
    };
    // Return and the keypad's Enter share one virtual key. Letters and digits use their character
    // codes, so Key_A is logged as KeyDown 65.
    const Case cases[] = {
        {Qt::Key_Up, Win::kVkUp},
        {Qt::Key_Down, Win::kVkDown},
        {Qt::Key_Left, Win::kVkLeft},
        {Qt::Key_Right, Win::kVkRight},
        {Qt::Key_PageUp, Win::kVkPrior},
        {Qt::Key_PageDown, Win::kVkNext},
        {Qt::Key_Return, Win::kVkReturn},
        {Qt::Key_Enter, Win::kVkReturn},
        {Qt::Key_Escape, Win::kVkEscape},
        {Qt::Key_A, 'A'},
        {Qt::Key_7, '7'},
    };
    for (const Case& c : cases) {
        // Marked anew for each key, so every comparison covers one press.
        std::size_t mark = log.size();
        SendKey(test::WidgetOf(made.window), c.qtKey);
        EXPECT_EQ(CallsSince(log, mark), std::vector<std::string>{"KeyDown " + std::to_string(c.virtualKey)})
            << c.qtKey;
    }
    std::size_t mark = log.size();
    SendKey(test::WidgetOf(made.window), Qt::Key_F13);
    EXPECT_TRUE(CallsSince(log, mark).empty());
}

// Activation is reported through the event loop some time after the request, so the test waits for
// Qt to see the change before it looks in the log.
TEST(FrameworkWindow, ActivationChangesReachOnActivate) {
    CallLog log;
    test::TestWindow made(log);
    QWidget* widget = test::WidgetOf(made.window);
    made.window.SetForeground();
    ASSERT_TRUE(test::PumpUntil([&] { return widget->isActiveWindow(); }));
    EXPECT_NE(std::find(log.begin(), log.end(), "Activate 1"), log.end());

    CallLog otherLog;
    // Taking the foreground with a second window is what makes the first one inactive. It logs
    // elsewhere, so its calls do not mix with those searched.
    test::TestWindow other(otherLog);
    other.window.SetForeground();
    ASSERT_TRUE(test::PumpUntil([&] { return !widget->isActiveWindow(); }));
    EXPECT_NE(std::find(log.begin(), log.end(), "Activate 0"), log.end());
}

// The recording controller handles Close unless told to decline it, and a handled close goes no
// further.
TEST(FrameworkWindow, AHandledCloseKeepsTheWindow) {
    CallLog log;
    test::TestWindow made(log);
    made.window.Post(Win::kWmClose);
    ASSERT_TRUE(test::PumpUntil([&] { return log.back() == "Close"; }));
    // Gives a destruction that was wrongly started time to show before the window is checked.
    test::Settle();
    EXPECT_TRUE(made.widget);
    EXPECT_TRUE(made.window.IsVisible());
}

// The handlers run and the controller is deleted before sendEvent returns. The widget is only
// hidden at that point and goes later, from the event loop.
TEST(FrameworkWindow, AnUnhandledCloseDestroysTheWindowAndDeletesTheController) {
    CallLog log;
    test::TestWindow made(log, {0, 0, 60, 60}, false,
                          [](test::RecordingController& c) { c.Decline("Close"); });
    std::size_t mark = log.size();
    QCloseEvent close;
    QCoreApplication::sendEvent(test::WidgetOf(made.window), &close);
    EXPECT_EQ(CallsSince(log, mark), (std::vector<std::string>{"Close", "Destroy", "Deleted"}));
    EXPECT_FALSE(made.widget->isVisible());
    ASSERT_TRUE(test::PumpUntil([&] { return made.widget.isNull(); }));
}

// The second Destroy finds nothing left to end. Neither it nor the later deletion of the widget
// may call the handler again.
TEST(FrameworkWindow, DestroyRunsOnDestroyOnceBeforeTheControllerGoes) {
    CallLog log;
    test::TestWindow made(log);
    std::size_t mark = log.size();
    made.window.Destroy();
    made.window.Destroy();
    EXPECT_EQ(CallsSince(log, mark), (std::vector<std::string>{"Destroy", "Deleted"}));
    ASSERT_TRUE(test::PumpUntil([&] { return made.widget.isNull(); }));
    EXPECT_EQ(CallsSince(log, mark).size(), 2u);  // and nothing when the widget goes
}

TEST(FrameworkWindow, PostedCommandsAndUserMessagesReachTheirHandlers) {
    CallLog log;
    test::TestWindow made(log);
    std::size_t mark = log.size();
    // The command's identifier is the low 16 bits: 0x10000 | 42 arrives as 42, without the high
    // part.
    made.window.Post(Win::kWmCommand, 0x10000 | 42);
    // Logged as 1024 + 6 = 1030, with the negative parameter unchanged.
    made.window.Post(Win::kWmUser + 6, 7, -8);
    made.window.Post(Win::kWmSize, 1, 2);  // below kWmUser and not the framework's own: dropped
    ASSERT_TRUE(test::PumpUntil([&] { return log.size() >= mark + 2; }));
    // The wait above ends at two entries; this gives the size message time to show up if it was
    // not dropped.
    test::Settle();
    EXPECT_EQ(CallsSince(log, mark), (std::vector<std::string>{"Command 42", "User 1030 7 -8"}));
}

}  // namespace
