/*
 * Hands one task at a time to a thread that is started on first use. Start sets _task and _busy,
 * Run takes the task and clears _busy when it returns, and the waits watch _busy. One condition
 * variable serves both directions, so every change is announced with notify_all.
 */
#include "Kiv/src/Crawler/ScanThread.h"

#include <system_error>
#include <utility>

ScanThread::~ScanThread() {
    if (!_thread.joinable())
        return;
    {
        std::lock_guard<std::mutex> guard(_lock);
        _ending = true;
    }
    _changed.notify_all();
    _thread.join();
}

bool ScanThread::HasThread() {
    // A failed start is remembered and not tried again; later tasks then run on the caller's
    // thread.
    if (_thread.joinable() || _cannotStart)
        return _thread.joinable();
    try {
        _thread = std::thread(&ScanThread::Run, this);
    } catch (const std::system_error&) {
        _cannotStart = true;
    }
    return _thread.joinable();
}

void ScanThread::Start(std::function<void()> task) {
    if (!HasThread()) {
        // _busy stays false here, so a following Wait returns at once.
        task();
        return;
    }
    {
        std::lock_guard<std::mutex> guard(_lock);
        _task = std::move(task);
        _busy = true;
    }
    _changed.notify_all();
}

void ScanThread::Wait() {
    std::unique_lock<std::mutex> guard(_lock);
    _changed.wait(guard, [this] { return !_busy; });
}

bool ScanThread::WaitFor(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> guard(_lock);
    return _changed.wait_for(guard, limit, [this] { return !_busy; });
}

void ScanThread::Run() {
    std::unique_lock<std::mutex> guard(_lock);
    while (true) {
        // A task handed over before the end is still run, as _ending alone does not leave the
        // loop.
        _changed.wait(guard, [this] { return _ending || _task; });
        if (!_task)
            return;  // ending with nothing left to do
        std::function<void()> task = std::move(_task);
        // A moved-from std::function has no specified content, so it is emptied for the test
        // above.
        _task = nullptr;
        // Unlocked during the task so that WaitFor can reach its limit meanwhile.
        guard.unlock();
        task();
        guard.lock();
        _busy = false;
        _changed.notify_all();
    }
}
