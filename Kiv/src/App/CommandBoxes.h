#pragma once
// The message boxes of the main window's commands: a failure with the
// command's caption, its sentence, two line feeds and the error's text; a
// question answered yes or no; a piece of information. Plain warnings are
// Kiv/src/Dialogs/WarningBox.h's.

#include <string_view>

#include "Base/Exception.h"
#include "WinLib2/Window/Dow.h"

void ShowCommandFailure(Win::Dow owner, std::u16string_view caption, std::u16string_view sentence,
                        const Win::ErrorHolder& err);
void ShowInformation(Win::Dow owner, std::u16string_view caption, std::u16string_view text);
// Yes when the user answered Yes.
bool AskYesNo(Win::Dow owner, std::u16string_view caption, std::u16string_view question);
