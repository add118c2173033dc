/*
 * Builds the texts of the command boxes and passes them on: failures go to ShowWarning, while
 * information and questions share Show, which fills one request for the platform's message box.
 */
#include "Kiv/src/App/CommandBoxes.h"

#include <string>

#include "Kiv/src/Dialogs/WarningBox.h"
#include "Platform/MessageBox/MessageBox.h"

namespace {

Platform::MessageAnswer Show(Win::Dow owner, std::u16string_view caption, std::u16string text,
                             Platform::MessageButtons buttons, Platform::MessageIcon icon) {
    Platform::MessageRequest request;
    request.owner = owner.Handle();
    request.caption = caption;
    request.text = std::move(text);
    request.buttons = buttons;
    request.icon = icon;
    return Platform::ShowMessage(request);
}

}  // namespace

void ShowCommandFailure(Win::Dow owner, std::u16string_view caption, std::u16string_view sentence,
                        const Win::ErrorHolder& err) {
    std::u16string text(sentence);
    text += u"\n\n";
    text += err.Text();
    // ShowWarning takes the text before the caption, the reverse of the functions here; both are
    // strings, so the compiler would not notice a swap.
    ShowWarning(owner, text, caption);
}

void ShowInformation(Win::Dow owner, std::u16string_view caption, std::u16string_view text) {
    Show(owner, caption, std::u16string(text), Platform::MessageButtons::eOk,
         Platform::MessageIcon::eInformation);
}

// Only an explicit Yes gives true; any other answer counts as a refusal, so callers can put the
// risky action behind true.
bool AskYesNo(Win::Dow owner, std::u16string_view caption, std::u16string_view question) {
    return Show(owner, caption, std::u16string(question), Platform::MessageButtons::eYesNo,
                Platform::MessageIcon::eQuestion) == Platform::MessageAnswer::eYes;
}
