// Posting, timers and the message loop.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <thread>

#include "WinLib2/Window/Messages.h"
#include "WindowTestSupport.h"

namespace {

using test::CallLog;

constexpr int kWatchdogMilliseconds = 10000;
// Differs from the codes the tests expect (23, 5 and 6), so a watchdog quit shows up as a failed
// comparison.
constexpr int kWatchdogCode = -99;

// Ends a Pump that would otherwise hang, with a code no test expects.
void ArmPumpWatchdog(QObject* owner) {
    // The owner is the timer's context object: once it is destroyed the shot no longer fires, so a
    // test that ended in time leaves no stray quit for the next one's loop.
    QTimer::singleShot(kWatchdogMilliseconds, owner, [] { Win::PostQuitMessage(kWatchdogCode); });
}

// Records the user messages and the thread they arrive on; quits on one.
class ThreadController : public Win::Controller {
public:
    // The message kWmUser + 1 ends the loop with wParam as its code; any other user message has
    // its wParam recorded.
    bool OnUserMessage(unsigned message, std::uintptr_t wParam, std::intptr_t) override {
        if (message == Win::kWmUser + 1) {
            Win::PostQuitMessage(static_cast<int>(wParam));
            return true;
        }
        values.push_back(static_cast<int>(wParam));
        // Once false it stays false, so a single call on the wrong thread is enough to fail the
        // test.
        onUiThread = onUiThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        return true;
    }
    std::vector<int> values;
    bool onUiThread = true;
};

class ThreadFactory : public Win::ControllerFactory {
public:
    std::unique_ptr<Win::Controller> MakeController(Win::Dow) override {
        auto controller = std::make_unique<ThreadController>();
        // Taken before ownership passes to the caller. The pointer is good only while the window
        // keeps its controller.
        made = controller.get();
        return controller;
    }
    ThreadController* made = nullptr;
};

// Posts 0 to 499 and then the quit message from a second thread. All 500 values must be there when
// Pump returns 23, so the quit may not overtake them.
TEST(MsgLoop, PostsFromAnotherThreadArriveOnTheUiThreadInOrderAndQuitEndsThePump) {
    ThreadFactory factory;
    Win::ErrorHolder err;
    Win::Dow window = Win::TopMaker(test::RegisterTopClass("Thread")).Create(factory, err);
    ASSERT_TRUE(window);
    constexpr int kCount = 500;
    std::thread poster([window] {
        for (int i = 0; i < kCount; ++i)
            window.Post(Win::kWmUser, static_cast<std::uintptr_t>(i));
        window.Post(Win::kWmUser + 1, 23);
    });
    QObject guard;
    ArmPumpWatchdog(&guard);
    int code = Win::MsgLoop(window).Pump(err);
    // Joined before the fatal checks below, since destroying a joinable thread ends the program.
    poster.join();
    EXPECT_FALSE(err);
    EXPECT_EQ(code, 23);
    ASSERT_EQ(factory.made->values.size(), static_cast<std::size_t>(kCount));
    for (int i = 0; i < kCount; ++i)
        ASSERT_EQ(factory.made->values[i], i);
    EXPECT_TRUE(factory.made->onUiThread);
    // Only now, because destroying the window deletes the controller that factory.made points to.
    window.Destroy();
    test::Settle();
}

// A quit posted while no loop is running is kept for the next Pump, which uses it up: the second
// loop must return 6 and not 5 again.
TEST(MsgLoop, AQuitPostedBeforeThePumpEndsItAtOnceAndOnlyOnce) {
    QObject guard;
    ArmPumpWatchdog(&guard);
    Win::PostQuitMessage(5);
    Win::ErrorHolder err;
    EXPECT_EQ(Win::MsgLoop().Pump(err), 5);
    // The next loop runs until its own quit.
    QTimer::singleShot(0, [] { Win::PostQuitMessage(6); });
    EXPECT_EQ(Win::MsgLoop().Pump(err), 6);
    EXPECT_FALSE(err);
}

TEST(Dow, TimersRepeatUntilKilled) {
    CallLog log;
    test::TestWindow made(log);
    // Counts exact entries, so the ticks of one timer are never taken for those of the other.
    auto ticks = [&](int id) { return std::count(log.begin(), log.end(), "Timer " + std::to_string(id)); };
    made.window.SetTimer(3, 1);
    made.window.SetTimer(4, 1);
    ASSERT_TRUE(test::PumpUntil([&] { return ticks(3) >= 3 && ticks(4) >= 1; }));
    made.window.KillTimer(3);
    auto afterKill = ticks(3);
    // Timer 4 serves as the clock: while it goes on ticking, timer 3 would have had its chance to
    // tick as well.
    ASSERT_TRUE(test::PumpUntil([&] { return ticks(4) >= 5; }));
    EXPECT_EQ(ticks(3), afterKill);
    made.window.KillTimer(4);
    // No timer has this identifier; killing it must do no harm.
    made.window.KillTimer(99);
}

}  // namespace
