#pragma once
// The channel settings dialog (resource 104): one channel's settings as a
// list of options and values, edited in place, with the URL and expiry
// dialogs and the import of a settings file. User-interface thread only.

#include "Shared/src/Channel/ChInfo.h"
#include "WinLib2/Window/Dow.h"

inline constexpr int kChInfoDialogId = 104;
inline constexpr int kOptionEditorId = 1000;
inline constexpr int kOptionListId = 1001;
inline constexpr int kImportSettingsId = 1053;

// Runs the dialog modally, owned by owner, on settings. Yes (OK) with the
// edited settings in settings; no (Cancel, a failed import, or no dialog)
// with settings untouched.
bool RunChannelSettingsDialog(Win::Dow owner, ChannelInfo& settings);
