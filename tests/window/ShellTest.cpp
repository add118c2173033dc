// The shell's pieces on windows: class names for other processes, the
// tap-and-hold gesture and the wait cursor.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>

#include "Platform/WindowMessages/PostMessage.h"
#include "TestSupport.h"
#include "WinLib2/Window/Messages.h"
#include "WinLib2/Window/Shell.h"
#include "WindowTestSupport.h"
#include "winmsg/RuntimeFolderFixture.h"

namespace {

using test::CallLog;

using WindowClassNameTest = RuntimeFolderTest;

// The controller declines Close, so the last message destroys the window, which shows that a close
// posted by class name gets the same default as any other.
TEST_F(WindowClassNameTest, MessagesPostedToTheClassReachTheWindowInOrder) {
    CallLog log;
    test::TestWindow made(log, {0, 0, 40, 40}, false,
                          [](test::RecordingController& c) { c.Decline("Close"); });
    Win::WindowClassName name;
    Win::ErrorHolder err;
    name.Claim(u"KivTestClass", made.window, err);
    ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
    // Claimed as KivTestClass and found in small letters: the lookup ignores case.
    EXPECT_TRUE(Platform::FindWindowByClass(u"kivtestclass"));
    std::size_t mark = log.size();

    // With kWmUser at 1024 these are logged as 1040 and 1047. The -3 checks that a negative
    // parameter keeps its sign on the way.
    for (std::uint32_t message : {Win::kWmUser + 16, Win::kWmUser + 23}) {
        Platform::PostMessageToClass(u"KivTestClass", {message, 2, -3}, err);
        ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
    }
    Platform::PostMessageToClass(u"KivTestClass", {Win::kWmClose, 0, 0}, err);
    ASSERT_FALSE(err);
    // The posts arrive through the event loop. The widget goes last, so once it is null the other
    // calls are in the log.
    ASSERT_TRUE(test::PumpUntil([&] { return made.widget.isNull(); }));
    EXPECT_EQ(test::CallsSince(log, mark),
              (std::vector<std::string>{"User 1040 2 -3", "User 1047 2 -3", "Close", "Destroy", "Deleted"}));
}

// The claim is refused even though both ask for the same window, and the error is the platform's
// own, passed through unchanged.
TEST_F(WindowClassNameTest, ASecondClaimOfAHeldClassFailsWithTheReceiversError) {
    CallLog log;
    test::TestWindow made(log);
    Win::WindowClassName first;
    Win::WindowClassName second;
    Win::ErrorHolder err;
    first.Claim(u"KivHeldClass", made.window, err);
    ASSERT_FALSE(err);
    second.Claim(u"KivHeldClass", made.window, err);
    EXPECT_TRUE(err.Holds(Platform::kWindowClassTaken));
}

TEST(RecognizeTapAndHold, AHeldPenIsAHoldAndALiftedOrMovedOneIsNot) {
    CallLog log;
    test::TestWindow made(log);
    QWidget* widget = test::WidgetOf(made.window);
    // Allocated with new because postEvent takes ownership of its event and deletes it. sendEvent
    // does not, so press keeps its event in a unique_ptr.
    auto mouse = [widget](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        return new QMouseEvent(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, buttons,
                               Qt::NoModifier);
    };
    auto press = [&] {
        std::unique_ptr<QMouseEvent> down(
            mouse(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton));
        QCoreApplication::sendEvent(widget, down.get());
    };
    // Queues an event before the recognizer is called, so that it turns up while the recognizer is
    // waiting. A release names the left button and holds none; a move names none and holds the
    // left one.
    auto queue = [&](QEvent::Type type, QPoint at) {
        bool release = type == QEvent::MouseButtonRelease;
        QCoreApplication::postEvent(widget, mouse(type, at, release ? Qt::LeftButton : Qt::NoButton,
                                                  release ? Qt::NoButton : Qt::LeftButton));
    };

    press();
    EXPECT_TRUE(Win::RecognizeTapAndHold(made.window, {10, 10}));
    // Two pixels across and one down still count as holding still; the 20 pixels of the last case
    // do not.
    queue(QEvent::MouseMove, {12, 11});  // a tremble is still held
    EXPECT_TRUE(Win::RecognizeTapAndHold(made.window, {10, 10}));

    queue(QEvent::MouseButtonRelease, {10, 10});
    // The release ends the wait, yet the window must still get its LButtonUp, or it would believe
    // the pen to be down.
    EXPECT_FALSE(Win::RecognizeTapAndHold(made.window, {10, 10}));
    EXPECT_EQ(log.back(), "LButtonUp 10 10 0");                     // still delivered
    EXPECT_FALSE(Win::RecognizeTapAndHold(made.window, {10, 10}));  // the pen is up

    // The pen was lifted above, so it is pressed again; otherwise the refusal would come from the
    // raised pen and not from the move.
    press();
    queue(QEvent::MouseMove, {30, 10});
    EXPECT_FALSE(Win::RecognizeTapAndHold(made.window, {10, 10}));
    EXPECT_EQ(log.back(), "MouseMove 30 10 1");
}

TEST(WaitCursor, ShowsTheWaitCursorForItsLife) {
    // Checked first, so that the cursor found below can only come from the WaitCursor.
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        // The braces end its life before the last check, which expects no override to be left.
        Win::WaitCursor wait;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
