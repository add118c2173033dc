#pragma once
// The message box of a synchronization dialog whose channels did not load:
// the failure's text, caption "Init", a warning icon, owned by the dialog.
// User-interface thread only.

#include "Base/Exception.h"
#include "WinLib2/Window/Dow.h"

void ShowInitFailure(Win::Dow dialog, const Win::ErrorHolder& failure);
