#include "Kiv/src/Crawler/AutoResetEvent.h"

#include <algorithm>
#include <thread>

namespace {
constexpr std::chrono::microseconds kLookBeforeSleeping(100);
}  // namespace

// A waiter counts itself among the sleepers before it looks at the signal
// for the last time, so a Set either is seen or sees the sleeper.
void AutoResetEvent::Set() {
    _signalled.store(true);
    if (_sleepers.load() == 0)
        return;
    { std::lock_guard<std::mutex> guard(_lock); }
    _signalledChanged.notify_one();
}

bool AutoResetEvent::TakeSignalSoon(std::chrono::microseconds limit) {
    auto until = std::chrono::steady_clock::now() + std::min(limit, kLookBeforeSleeping);
    do {
        if (_signalled.exchange(false))
            return true;
        std::this_thread::yield();
    } while (std::chrono::steady_clock::now() < until);
    return false;
}

void AutoResetEvent::Wait() {
    if (TakeSignalSoon(kLookBeforeSleeping))
        return;
    std::unique_lock<std::mutex> guard(_lock);
    ++_sleepers;
    _signalledChanged.wait(guard, [this] { return _signalled.exchange(false); });
    --_sleepers;
}

bool AutoResetEvent::WaitFor(std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    if (TakeSignalSoon(limit))
        return true;
    std::unique_lock<std::mutex> guard(_lock);
    ++_sleepers;
    bool signalled =
        _signalledChanged.wait_until(guard, deadline, [this] { return _signalled.exchange(false); });
    --_sleepers;
    return signalled;
}
