/*
 * Both kinds of box go through one local helper, which fills a message request with the owner's
 * handle, the texts, the buttons and the icon, and returns the answer. The plain message drops
 * that answer; the question compares it with Yes.
 */
#include "Kiv/src/AutoSyncDialogs/ProfileBoxes.h"

#include "Platform/MessageBox/MessageBox.h"

namespace {

Platform::MessageAnswer Show(Win::Dow owner, std::u16string_view text, std::u16string_view caption,
                             Platform::MessageButtons buttons, Platform::MessageIcon icon) {
    Platform::MessageRequest request;
    request.owner = owner.Handle();
    request.text = text;
    request.caption = caption;
    request.buttons = buttons;
    request.icon = icon;
    return Platform::ShowMessage(request);
}

}  // namespace

void ShowProfileMessage(Win::Dow owner, std::u16string_view text, std::u16string_view caption) {
    Show(owner, text, caption, Platform::MessageButtons::eOk, Platform::MessageIcon::eNone);
}

bool AskProfileQuestion(Win::Dow owner, std::u16string_view text, std::u16string_view caption) {
    // An answer other than Yes counts as no.
    return Show(owner, text, caption, Platform::MessageButtons::eYesNo, Platform::MessageIcon::eQuestion) ==
           Platform::MessageAnswer::eYes;
}
