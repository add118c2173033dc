#pragma once
// Carries a run's reports from the synchronization thread to the progress
// dialog on the user-interface thread. The thread's reports change a
// ProgressView under a lock and post kProgressChanged to the dialog (once
// until the dialog has taken the view); the end of the run posts
// kRunEnded. Neither side ever waits for the other beyond the lock's short
// hold, and nothing is posted once the dialog has detached, so the dialog
// may go while the thread still reports.
// Threads: the RunReports calls and the progress receivers on the
// synchronization thread; Attach, Detach and TakeView on the
// user-interface thread.

#include <cstddef>
#include <memory>
#include <mutex>

#include "Kiv/src/Sync/RunReports.h"
#include "Kiv/src/SyncDialogs/ProgressView.h"
#include "WinLib2/Window/Dow.h"

class ProgressRelay final : public RunReports {
public:
    explicit ProgressRelay(std::size_t channels);

    // Posts to dialog from now on.
    void Attach(Win::Dow dialog);
    // Posts nothing from now on.
    void Detach();
    // The view as reported so far; a later change posts again.
    ProgressView TakeView();

    void ChannelStarted(std::size_t index) override;
    std::unique_ptr<ProgressReceiver> MakeProgress(std::size_t index) override;
    void ChannelFinished(std::size_t index, const Win::ErrorHolder& result, std::uint32_t written) override;
    void RunEnded() override;

    // The progress receivers' changes: change runs on the view under the lock.
    template <class Change>
    void Report(Change change) {
        std::lock_guard<std::mutex> guard(_lock);
        change(_view);
        PostChanged();
    }

private:
    // With the lock held.
    void PostChanged();

    std::mutex _lock;
    ProgressView _view;
    Win::Dow _dialog;
    bool _changePosted = false;
};
