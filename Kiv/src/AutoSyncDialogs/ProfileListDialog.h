#pragma once
// The profile list (resource 102): every schedule profile by name, with
// "New...", "Edit..." and "Delete". It edits the list in memory only; the
// caller saves it and arms the runs after it closes. User-interface thread only.

#include <vector>

#include "Kiv/src/AutoSync/AutoSyncProfile.h"
#include "WinLib2/Window/Dialog.h"
#include "WinLib2/Window/Dow.h"

// Runs the dialog modally, owned by owner, on profiles, which it changes in
// place as the user adds, edits and deletes. Yes when it was closed with
// the done button; no when it was closed otherwise or could not be made
// (profiles then holds what was done before).
bool RunProfileListDialog(Win::Dow owner, std::vector<AutoSyncProfile>& profiles);

// The dialog's template: its controls in dialog units.
Win::DialogTemplate ProfileListTemplate();
