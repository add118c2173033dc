#pragma once
// What the main window calls to synchronize: the progress dialog on a list
// of channels, and the chooser before it (ChooserDialog.h). The Synchronize
// command, for example: AskSyncChoice, then ListChosenChannels and
// InChannelOrder (SyncLists.h), then RunSynchronizationDialog.
// User-interface thread only.

#include <vector>

#include "Kiv/src/Sync/SyncOptions.h"
#include "Kiv/src/SyncDialogs/ChooserDialog.h"
#include "Shared/src/Channel/ChannelId.h"
#include "WinLib2/Window/Dow.h"

class KivDb;

// Synchronizes channels, in this order, with the overrides of options, in
// the synchronization dialog (108) owned by owner; returns when the run has
// ended and every dialog of it has closed. The channels' failures are shown
// by the dialogs and recorded in their settings. Nothing happens for an
// empty list. db must be live.
void RunSynchronizationDialog(Win::Dow owner, KivDb& db, std::vector<ChannelId> channels,
                              const SyncOptions& options);
