/*
 * Fills a message request from the failure's text, with the dialog's window as owner, and hands it
 * to the platform.
 */
#include "Kiv/src/SyncDialogs/InitFailure.h"

#include "Platform/MessageBox/MessageBox.h"

void ShowInitFailure(Win::Dow dialog, const Win::ErrorHolder& failure) {
    Platform::MessageRequest request;
    request.owner = dialog.Handle();
    request.text = failure.Text();
    request.caption = u"Init";
    request.icon = Platform::MessageIcon::eWarning;
    Platform::ShowMessage(request);
}
