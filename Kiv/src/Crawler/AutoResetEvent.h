#pragma once
// An event that lets one wait through per Set and then resets itself; it
// starts not signalled, and a Set with no one waiting is kept for the next
// wait. A waiter sleeps on a condition until the event is set, so that it
// leaves its core to the thread that does the work it waits for.
// Thread-safe.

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
    bool _signalled = false;  // guarded by _lock
    std::mutex _lock;
    std::condition_variable _signalledChanged;
};
