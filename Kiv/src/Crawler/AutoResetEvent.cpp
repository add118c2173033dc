/*
 * Keeps one flag under a lock: Set raises it, and the wait that finds it raised lowers it before
 * unlocking, so two waits can't share one Set.
 */
#include "Kiv/src/Crawler/AutoResetEvent.h"

void AutoResetEvent::Set() {
    {
        std::lock_guard<std::mutex> guard(_lock);
        _signalled = true;
    }
    _signalledChanged.notify_one();
}

void AutoResetEvent::Wait() {
    std::unique_lock<std::mutex> guard(_lock);
    _signalledChanged.wait(guard, [this] { return _signalled; });
    _signalled = false;
}

bool AutoResetEvent::WaitFor(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> guard(_lock);
    if (!_signalledChanged.wait_for(guard, limit, [this] { return _signalled; }))
        return false;
    _signalled = false;
    return true;
}
