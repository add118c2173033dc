/*
 * Fills one message request with a warning icon and a single OK button; the answer is ignored, as
 * there is no choice.
 */
#include "Kiv/src/Dialogs/WarningBox.h"

#include "Platform/MessageBox/MessageBox.h"

void ShowWarning(Win::Dow owner, std::u16string_view text, std::u16string_view caption) {
    Platform::MessageRequest request;
    request.owner = owner.Handle();
    request.text = text;
    request.caption = caption;
    request.buttons = Platform::MessageButtons::eOk;
    request.icon = Platform::MessageIcon::eWarning;
    Platform::ShowMessage(request);
}
