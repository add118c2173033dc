/*
 * Runs a modal dialog for editing a URL. The controller works on its own copy of the text: it
 * fills the edit when the dialog opens and reads it back on OK, and the caller's string is
 * assigned only after the dialog has ended with OK.
 */
#include "Kiv/src/Dialogs/UrlDlg.h"

#include "Shared/src/Protocol/BrowserAddress.h"
#include "WinLib2/Window/Dialog.h"
#include "WinLib2/Window/Messages.h"

namespace {

class UrlController : public Win::DialogController {
public:
    explicit UrlController(const std::u16string& url) : _url(url) {}

    const std::u16string& Url() const { return _url; }

    bool OnInitDialog() override {
        Win::InitDialog(Window(), true, false);
        Window().Child(kUrlEditId).SetText(_url);
        return true;
    }

    bool OnCommand(int id) override {
        if (id != Win::kIdOk)
            return false;
        // Read before EndDialog, while the edit still exists; other commands return false and
        // leave the copy alone.
        _url = Window().Child(kUrlEditId).Text();
        EndDialog(Win::kIdOk);
        return true;
    }

    bool OnControl(const Win::Notification& notification) override {
        if (notification.id != kCopyBrowserUrlId || notification.code != Win::kBnClicked)
            return false;
        std::u16string address;
        // A failed read leaves the edit's text as it was; the click counts as handled either way.
        if (ReadBrowserAddress(address))
            Window().Child(kUrlEditId).SetText(address);
        return true;
    }

private:
    std::u16string _url;
};

}  // namespace

Win::DialogTemplate UrlTemplate() {
    using Win::ControlClass;
    Win::DialogTemplate dialog;
    dialog.id = kUrlDialogId;
    dialog.title = u"Url";
    dialog.rect = {0, 0, 160, 62};
    dialog.items = {
        {ControlClass::eEdit, kUrlEditId, u"", {4, 16, 156, 28}, 0},
        {ControlClass::ePushButton,
         kCopyBrowserUrlId,
         u"Copy URL from Pocket Internet Explorer",
         {4, 34, 156, 48},
         0},
    };
    return dialog;
}

bool AskChannelUrl(Win::Dow owner, std::u16string& url) {
    UrlController controller(url);
    Win::ErrorHolder err;
    if (Win::RunModalDialog(owner, UrlTemplate(), controller, err) != Win::kIdOk)
        return false;
    url = controller.Url();
    return true;
}
