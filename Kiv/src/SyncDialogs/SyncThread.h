#pragma once
// The synchronization thread of the progress dialog: runs one piece of
// work once. Ending it never blocks the user-interface thread on a thread
// that may itself wait for that thread (a message box shown from the run):
// WaitForEnd is bounded, and Finish goes on handling the window system's
// messages while it waits. Owner's thread only (the user-interface thread).

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class SyncThread {
public:
    SyncThread() = default;
    // Finish.
    ~SyncThread();
    SyncThread(const SyncThread&) = delete;
    SyncThread& operator=(const SyncThread&) = delete;

    // Starts work on a thread of its own; once.
    void Start(std::function<void()> work);
    bool Started() const { return _thread.joinable() || _joined; }

    // Waits up to limit for the work to end; yes when it has ended (or
    // never started), and the thread is joined then.
    bool WaitForEnd(std::chrono::milliseconds limit);
    // Waits for the end of the work however long it takes, handling the
    // messages of the window system meanwhile, and joins the thread.
    void Finish();

private:
    struct End {
        std::mutex lock;
        std::condition_variable changed;
        bool done = false;
    };

    std::thread _thread;
    std::shared_ptr<End> _end = std::make_shared<End>();
    bool _joined = false;
};
