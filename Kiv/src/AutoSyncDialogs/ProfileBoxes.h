#pragma once
// The message boxes of the profile dialogs, owned by the dialog that shows
// them. User-interface thread only.

#include <string_view>

#include "WinLib2/Window/Dow.h"

// A plain message with the OK button.
void ShowProfileMessage(Win::Dow owner, std::u16string_view text, std::u16string_view caption);
// A question with the question icon and Yes and No; yes for Yes.
bool AskProfileQuestion(Win::Dow owner, std::u16string_view text, std::u16string_view caption);
