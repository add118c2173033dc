#pragma once
// Page I of the profile wizard (resource 137): the profile's name and the
// channels of the store it runs, each row checked when the profile holds
// its channel. User-interface thread only.

#include "Kiv/src/AutoSync/AutoSyncProfile.h"
#include "WinLib2/Window/Dialog.h"
#include "WinLib2/Window/Dow.h"

// Runs the page modally, owned by owner. Yes when closed with "Next >"
// (profile holds the typed name and the checked channels: checked ones
// missing from it appended, unchecked ones removed, channels that the
// store no longer has kept); no when cancelled, profile unchanged.
bool EditProfilePageI(Win::Dow owner, AutoSyncProfile& profile);

// The dialog's template: its controls in dialog units.
Win::DialogTemplate ProfilePageOneTemplate();
