#pragma once
// An event that lets one wait through per Set and then resets itself; it
// starts not signalled, and a Set with no one waiting is kept for the next
// wait. A wait looks at the event for a short while before it sleeps, since
// the answers it waits for mostly come within microseconds. Thread-safe.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

class AutoResetEvent {
public:
    void Set();
    void Wait();
    // True when the event was signalled within limit.
    bool WaitFor(std::chrono::milliseconds limit);

private:
    // Looks at the event for up to limit, at most a fraction of a millisecond.
    bool TakeSignalSoon(std::chrono::microseconds limit);

    std::atomic<bool> _signalled{false};
    std::atomic<int> _sleepers{0};
    std::mutex _lock;
    std::condition_variable _signalledChanged;
};
