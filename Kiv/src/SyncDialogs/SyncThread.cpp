/*
 * Runs one piece of work on a thread that reports its end through a small shared record; the owner
 * waits on that record and only then joins.
 */
#include "Kiv/src/SyncDialogs/SyncThread.h"

#include "WinLib2/Window/MsgLoop.h"

namespace {

constexpr std::chrono::milliseconds kFinishPoll{10};

}  // namespace

SyncThread::~SyncThread() {
    Finish();
}

void SyncThread::Start(std::function<void()> work) {
    // Capturing the record itself, not this, lets the thread signal its end without touching the
    // owner.
    _thread = std::thread([work = std::move(work), end = _end] {
        work();
        std::lock_guard<std::mutex> guard(end->lock);
        end->done = true;
        end->changed.notify_all();
    });
}

bool SyncThread::WaitForEnd(std::chrono::milliseconds limit) {
    if (!_thread.joinable())
        return true;
    {
        std::unique_lock<std::mutex> lock(_end->lock);
        if (!_end->changed.wait_for(lock, limit, [this] { return _end->done; }))
            return false;
    }
    _thread.join();
    _joined = true;
    return true;
}

void SyncThread::Finish() {
    while (!WaitForEnd(kFinishPoll))
        Win::ProcessPendingMessages();
}
