/*
 * Builds top-level windows for tests under class names numbered by a counter, runs the event loop
 * within limits of time or rounds, and filters the call log. A TestWindow registers a class,
 * creates the window through its RecordingFactory and then settles the loop, so that messages
 * still waiting from creation are handled before the test marks its log. The destructor settles
 * once more after the window is destroyed.
 */
#include "WindowTestSupport.h"

#include "WindowSystemEnvironment.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <cstdlib>

namespace test {

std::u16string FreshClassName(const char* prefix) {
    static int count = 0;
    return Win::ToWide(std::string(prefix) + "Class" + std::to_string(++count));
}

std::u16string RegisterTopClass(const char* prefix, bool doubleClicks, bool background) {
    std::u16string name = FreshClassName(prefix);
    Win::SimpleClass windowClass(name);
    if (doubleClicks)
        windowClass.SetDblClks();
    if (!background)
        windowClass.SetNoBackground();
    Win::ErrorHolder err;
    windowClass.Register(err);
    EXPECT_FALSE(err) << Win::ToNarrow(err.Text());
    return name;
}

std::vector<std::string> CallsSince(const CallLog& log, std::size_t mark) {
    std::vector<std::string> calls;
    for (std::size_t i = mark; i < log.size(); ++i) {
        // rfind at position 0 matches a prefix, so "Activate 1 minimized" goes as well, while
        // "Paint" has no arguments and is compared whole.
        if (log[i].rfind("Activate", 0) != 0 && log[i] != "Paint")
            calls.push_back(log[i]);
    }
    return calls;
}

bool PumpUntil(const std::function<bool()>& condition, int timeoutMilliseconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    // The condition comes before the deadline, so one that already holds succeeds even with a
    // timeout of 0.
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        Win::ProcessPendingMessages();
        QThread::msleep(1);
    }
    return true;
}

void Settle() {
    for (int round = 0; round < 3; ++round)
        Win::ProcessPendingMessages();
}

TestWindow::TestWindow(CallLog& log, const Win::Rect& rect, bool doubleClicks,
                       std::function<void(RecordingController&)> setUp)
    : factory(log, std::move(setUp)) {
    Win::TopMaker maker(RegisterTopClass("Test", doubleClicks));
    maker.SetTitle(u"Test window");
    maker.SetPosition(rect);
    Win::ErrorHolder err;
    window = maker.Create(factory, err);
    EXPECT_FALSE(err) << Win::ToNarrow(err.Text());
    widget = WidgetOf(window);
    Settle();
}

TestWindow::~TestWindow() {
    // The QPointer is null once the widget is gone, so a window that the test closed is not
    // destroyed again.
    if (widget)
        window.Destroy();
    Settle();
}

}  // namespace test
