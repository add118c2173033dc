#pragma once
// Page II of the profile wizard (resource 138): the start date and time
// and the recurrence on three tabs, "Hourly", "Daily" and "Weekly" (the
// tab indices are the recurrence kinds), of which only the selected one's
// controls are shown. User-interface thread only.

#include "Kiv/src/AutoSync/AutoSyncProfile.h"
#include "WinLib2/Window/Dialog.h"
#include "WinLib2/Window/Dow.h"

// Runs the page modally, owned by owner. Yes when closed with "Finish"
// (profile's recurrence is the one shown); no when cancelled, profile
// unchanged. A failure to make the page is a cancel.
bool EditProfilePageII(Win::Dow owner, AutoSyncProfile& profile);

// The dialog's template: its controls in dialog units.
Win::DialogTemplate ProfilePageTwoTemplate();
