#pragma once
// The preferences dialog (resource 144): the run's time limit, the
// synchronized column, what a failed synchronization leaves, the
// connection time limit and the starter's splash window, as Kiv's
// registry key holds them. User-interface thread only.

#include "WinLib2/Window/Dialog.h"
#include "WinLib2/Window/Dow.h"

inline constexpr int kPreferencesDialogId = 144;
inline constexpr int kCancelTimeEditId = 1092;
inline constexpr int kSynchronizedColumnCheckId = 1093;
inline constexpr int kCancelTimeCheckId = 1095;
inline constexpr int kLeaveOriginalCheckId = 1097;
inline constexpr int kTimeOutTrackBarId = 1100;
inline constexpr int kTimeOutLabelId = 1101;
inline constexpr int kSplashWindowCheckId = 1102;

// Runs the dialog modally, owned by owner, on the settings in the registry;
// yes after OK, which writes all six settings back (when Kiv's key can be
// had), no after Cancel, which writes nothing. After yes the caller lays
// out the channel list's columns again.
bool RunPreferencesDialog(Win::Dow owner);

// The dialog's template: its controls in dialog units.
Win::DialogTemplate PreferencesTemplate();
