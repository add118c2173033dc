#pragma once
// The templates of the synchronization dialogs: progress (108), abort
// (132), problems (120) and the chooser (106), with the controls, texts
// and places of the program's resources.

#include "WinLib2/Window/Dialog.h"

Win::DialogTemplate ProgressDialogTemplate();
Win::DialogTemplate AbortDialogTemplate();
Win::DialogTemplate ProblemsDialogTemplate();
// The chooser's hidden labels lie where ChooserLayout draws their texts;
// the place of a template depends on the dialogs' font, so the template is
// made afresh for each dialog.
Win::DialogTemplate ChooserDialogTemplate();
