#pragma once
// An event that lets one wait through per Set and then resets itself; it
// starts not signalled, and a Set with no one waiting is kept for the next
// wait. Thread-safe.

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
    std::mutex _lock;
    std::condition_variable _signalledChanged;
    bool _signalled = false;
};
