#pragma once
// The problems dialog (120) at the end of a run: one row per channel whose
// result is an error, in run order, named as the store has it now;
// selecting a row shows that channel's last problem. A channel that does
// not load shows the failure in a warning box ("Init") and closes the
// dialog. User-interface thread only.

#include "Kiv/src/Sync/SynchronizationRun.h"
#include "WinLib2/Window/Dow.h"

class KivDb;

// Shows the dialog owned by owner until its done button; the run must have
// ended.
void ShowSyncProblems(Win::Dow owner, KivDb& db, const SynchronizationRun& run);
