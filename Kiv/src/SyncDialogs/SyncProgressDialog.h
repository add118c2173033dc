#pragma once
// The synchronization dialog (108): runs a synchronization on a thread of
// its own and shows its progress; its done button asks whether to skip the
// current channel or all remaining ones. When the run has ended, the
// channels that failed are listed (dialog 120) and the dialog closes; each
// channel's last-synchronization-failed bit is recorded as the dialog goes.
// Closing the dialog's window while the run goes on skips the remaining
// channels and closes it once the run has ended, without the list of
// problems. The store must outlive the dialog. User-interface thread only;
// the run reports from its own thread through a ProgressRelay.

#include <vector>

#include "Kiv/src/Sync/SyncOptions.h"
#include "Kiv/src/Sync/SynchronizationRun.h"
#include "Kiv/src/SyncDialogs/ProgressRelay.h"
#include "Kiv/src/SyncDialogs/ProgressView.h"
#include "Kiv/src/SyncDialogs/SyncThread.h"
#include "Shared/src/Channel/ChannelId.h"
#include "WinLib2/Window/Bitmap.h"
#include "WinLib2/Window/Controls.h"
#include "WinLib2/Window/Dialog.h"

class KivDb;

class SyncProgressDialog : public Win::DialogController {
public:
    SyncProgressDialog(KivDb& db, std::vector<ChannelId> channels, const SyncOptions& options);
    // Waits for the run's thread, if it still runs.
    ~SyncProgressDialog() override;

    // The run, with its results once the dialog has ended.
    const SynchronizationRun& Run() const { return _run; }

    bool OnInitDialog() override;
    bool OnCommand(int id) override;
    bool OnClose() override;
    bool OnUserMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;
    void OnDestroy() override;

private:
    void PrepareList();
    void AskToSkip();
    void ShowPendingSkip();
    void SkipAllForClosing();
    void ShowProgress();
    void ShowRow(std::size_t index, const ProgressView::Row& row);
    void EndOfRun();
    // Ends the run's thread; its reports stop reaching the dialog.
    void StopThread();

    KivDb& _db;
    ProgressRelay _relay;
    SynchronizationRun _run;
    SyncThread _thread;
    Win::ImageList _stateImages;
    Win::ListView _list;
    ProgressView _shown;
    bool _asking = false;          // the abort question or its message box is open
    bool _endWaiting = false;      // the run ended while the user was asked
    bool _ended = false;           // the end of the run was handled
    bool _closing = false;         // the window was closed during the run
    bool _closeSkipGiven = false;  // the skip of all remaining channels was accepted
};
