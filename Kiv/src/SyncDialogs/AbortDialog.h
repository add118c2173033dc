#pragma once
// The abort question (dialog 132): skip just the current channel, skip all
// remaining channels, or cancel. User-interface thread only.

#include "Kiv/src/Sync/SynchronizationRun.h"
#include "WinLib2/Window/Dow.h"

// Asks, owned by owner; closing the dialog otherwise, or failing to show
// it, counts as eCancel.
SkipChoice AskSkipChoice(Win::Dow owner);
