#pragma once
// The warning message box of Kiv's dialogs, owned by the dialog that shows
// it. User-interface thread only.

#include <string_view>

#include "WinLib2/Window/Dow.h"

void ShowWarning(Win::Dow owner, std::u16string_view text, std::u16string_view caption);
