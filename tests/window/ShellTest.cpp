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

namespace {

using test::CallLog;

// Points XDG_RUNTIME_DIR at a fresh folder for the test's life.
class RuntimeFolder {
public:
    RuntimeFolder() {
        if (const char* old = std::getenv("XDG_RUNTIME_DIR"))
            _old = old;
        setenv("XDG_RUNTIME_DIR", _folder.Narrow().c_str(), 1);
    }
    ~RuntimeFolder() {
        if (_old.empty())
            unsetenv("XDG_RUNTIME_DIR");
        else
            setenv("XDG_RUNTIME_DIR", _old.c_str(), 1);
    }

private:
    test::TempFolder _folder;
    std::string _old;
};

TEST(WindowClassName, MessagesPostedToTheClassReachTheWindowInOrder) {
    RuntimeFolder runtime;
    CallLog log;
    test::TestWindow made(log, {0, 0, 40, 40}, false,
                          [](test::RecordingController& c) { c.Decline("Close"); });
    Win::WindowClassName name;
    Win::ErrorHolder err;
    name.Claim(u"KivTestClass", made.window, err);
    ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
    EXPECT_TRUE(Platform::FindWindowByClass(u"kivtestclass"));
    std::size_t mark = log.size();

    for (std::uint32_t message : {Win::kWmUser + 16, Win::kWmUser + 23}) {
        Platform::PostMessageToClass(u"KivTestClass", {message, 2, -3}, err);
        ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
    }
    Platform::PostMessageToClass(u"KivTestClass", {Win::kWmClose, 0, 0}, err);
    ASSERT_FALSE(err);
    ASSERT_TRUE(test::PumpUntil([&] { return made.widget.isNull(); }));
    EXPECT_EQ(test::CallsSince(log, mark),
              (std::vector<std::string>{"User 1040 2 -3", "User 1047 2 -3", "Close", "Destroy", "Deleted"}));
}

TEST(WindowClassName, ASecondClaimOfAHeldClassFailsWithTheReceiversError) {
    RuntimeFolder runtime;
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
    auto queue = [widget](QEvent::Type type, QPoint at, Qt::MouseButton button) {
        QCoreApplication::postEvent(
            widget,
            new QMouseEvent(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button,
                            type == QEvent::MouseMove ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier));
    };
    EXPECT_TRUE(Win::RecognizeTapAndHold(made.window, {10, 10}));

    queue(QEvent::MouseMove, {12, 11}, Qt::NoButton);  // a tremble is still held
    EXPECT_TRUE(Win::RecognizeTapAndHold(made.window, {10, 10}));

    queue(QEvent::MouseButtonRelease, {10, 10}, Qt::LeftButton);
    EXPECT_FALSE(Win::RecognizeTapAndHold(made.window, {10, 10}));
    EXPECT_EQ(log.back(), "LButtonUp 10 10 0");  // still delivered

    queue(QEvent::MouseMove, {30, 10}, Qt::NoButton);
    EXPECT_FALSE(Win::RecognizeTapAndHold(made.window, {10, 10}));
}

TEST(WaitCursor, ShowsTheWaitCursorForItsLife) {
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        Win::WaitCursor wait;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
