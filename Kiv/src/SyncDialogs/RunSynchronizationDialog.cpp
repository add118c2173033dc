/*
 * Runs one synchronization in a modal dialog whose controller lives on this function's stack, so
 * its destructor stops the thread before the function returns.
 */
#include "Kiv/src/SyncDialogs/RunSynchronizationDialog.h"

#include "Kiv/src/SyncDialogs/SyncDialogTemplates.h"
#include "Kiv/src/SyncDialogs/SyncProgressDialog.h"
#include "WinLib2/Window/Dialog.h"

void RunSynchronizationDialog(Win::Dow owner, KivDb& db, std::vector<ChannelId> channels,
                              const SyncOptions& options) {
    if (channels.empty())
        return;
    SyncProgressDialog dialog(db, std::move(channels), options);
    Win::ErrorHolder err;
    Win::RunModalDialog(owner, ProgressDialogTemplate(), dialog, err);
}
