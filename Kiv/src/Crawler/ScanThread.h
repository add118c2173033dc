#pragma once
// A thread beside the crawl's that does one task at a time: the crawl hands
// it the scan of a page and goes on fetching, then waits for the scan to be
// done before it uses what the scan found. The thread starts with the first
// task; without a thread a task runs at once on the caller's thread. The
// handing over and the wait order every access to what the task touches.
// Owned and called by one thread; ends and joins its thread when destroyed.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class ScanThread {
public:
    ScanThread() = default;
    ~ScanThread();
    ScanThread(const ScanThread&) = delete;
    ScanThread& operator=(const ScanThread&) = delete;

    // Runs task on the thread; the task handed before must have been waited for.
    void Start(std::function<void()> task);
    // Returns once the task handed last is done (at once when there is none).
    void Wait();
    // As Wait, for at most limit; whether the task is done.
    bool WaitFor(std::chrono::milliseconds limit);

private:
    void Run();
    bool HasThread();

    std::mutex _lock;
    std::condition_variable _changed;
    std::function<void()> _task;  // guarded by _lock; empty when there is none to do
    bool _busy = false;           // guarded by _lock: a task is handed and not yet done
    bool _ending = false;         // guarded by _lock
    bool _cannotStart = false;
    std::thread _thread;
};
