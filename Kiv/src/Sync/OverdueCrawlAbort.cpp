/*
 * Waits on its own thread until a given moment, then calls the action unless destroyed first.
 */
#include "Kiv/src/Sync/OverdueCrawlAbort.h"

// The thread is the last member, so the lock, condition and flag exist before it starts.
OverdueCrawlAbort::OverdueCrawlAbort(std::chrono::steady_clock::time_point when, std::function<void()> action)
    : _action(std::move(action)), _thread([this, when] { WaitAndAct(when); }) {}

OverdueCrawlAbort::~OverdueCrawlAbort() {
    {
        std::lock_guard<std::mutex> guard(_lock);
        _stopping = true;
    }
    _stopRequested.notify_all();
    _thread.join();
}

void OverdueCrawlAbort::WaitAndAct(std::chrono::steady_clock::time_point when) {
    std::unique_lock<std::mutex> guard(_lock);
    if (_stopRequested.wait_until(guard, when, [this] { return _stopping; }))
        return;
    // Released first, so the action runs without the lock; a destructor called meanwhile waits in
    // join until it returns.
    guard.unlock();
    _action();
}
