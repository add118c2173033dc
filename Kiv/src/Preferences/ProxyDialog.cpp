/*
 * Lets the user edit the HTTP proxy, kept as one text, through separate fields for host, port,
 * user name and password. RunProxyDialog loads the setting, AskProxy runs the dialog on it, and
 * the accepted text is stored again. The controller works on its own copy of the text: it is split
 * into the fields when the dialog opens and joined again on OK. The caller's string changes only
 * after the dialog has ended with OK.
 */
#include "Kiv/src/Preferences/ProxyDialog.h"

#include "Kiv/src/Crawler/InternetSettings.h"
#include "Kiv/src/Preferences/ProxyText.h"
#include "WinLib2/Window/Canvas.h"
#include "WinLib2/Window/Controls.h"
#include "WinLib2/Window/Dialog.h"
#include "WinLib2/Window/Messages.h"

namespace {

// How far below a section label its line runs.
constexpr int kLineGap = 2;

// Holds the proxy text while the dialog runs and draws the lines under the two section labels.
class ProxyController : public Win::DialogController {
public:
    explicit ProxyController(const std::u16string& proxy) : _proxy(proxy) {}

    // The joined text once OK was handled, and until then the text given to the constructor;
    // AskProxy therefore asks for it only after OK.
    const std::u16string& Proxy() const { return _proxy; }

    bool OnInitDialog() override {
        Win::InitDialog(Window(), true, true);
        const ProxyFields fields = SplitProxyText(_proxy);
        Window().Child(kProxyHostEditId).SetText(fields.host);
        Window().Child(kProxyPortEditId).SetText(fields.port);
        Window().Child(kProxyUserEditId).SetText(fields.user);
        Win::Edit password(Window().Child(kProxyPasswordEditId).Handle());
        // The masking character is set before the text, so the password is not shown readable even
        // for a moment.
        password.SetPasswordChar(u'*');
        password.SetText(fields.password);
        return true;
    }

    bool OnCommand(int id) override {
        if (id != Win::kIdOk)
            return false;
        ProxyFields fields;
        fields.host = Window().Child(kProxyHostEditId).Text();
        fields.port = Window().Child(kProxyPortEditId).Text();
        fields.user = Window().Child(kProxyUserEditId).Text();
        fields.password = Window().Child(kProxyPasswordEditId).Text();
        // An empty host makes the joined text empty, so clearing that one field removes the proxy
        // together with its port, user name and password.
        _proxy = JoinProxyText(fields);
        EndDialog(Win::kIdOk);
        return true;
    }

    // False when no canvas can be had, which leaves the painting unhandled. Once there is a canvas
    // the answer is true, even when a line failed.
    bool OnPaint() override {
        Win::ErrorHolder err;
        Win::PaintCanvas canvas(Window(), err);
        if (err)
            return false;
        // A line that fails to draw is left out, as painters do.
        for (int label : {kProxyAddressLabelId, kProxyAuthorizationLabelId}) {
            // The first failure ends the loop, so a failed line under "Address" also leaves out
            // the one under "Authorization".
            UnderlineLabel(canvas, label, err);
            if (err)
                break;
        }
        return true;
    }

private:
    // The line is as wide as the label's rectangle, not its text, and runs 2 below it: a bottom of
    // 40 puts it at 42.
    void UnderlineLabel(Win::Canvas& canvas, int label, Win::ErrorHolder& err) {
        const Win::Rect place = Window().Child(label).WindowRect();
        const int y = place.bottom + kLineGap;
        canvas.Line({place.left, y}, {place.right, y}, err);
    }

    std::u16string _proxy;
};

}  // namespace

// The two section labels have ids of their own because OnPaint looks them up to place its lines;
// the other captions have 0. The port field takes digits only.
Win::DialogTemplate ProxyTemplate() {
    using Win::ControlClass;
    Win::DialogTemplate dialog;
    dialog.id = kProxyDialogId;
    dialog.title = u"HTTP Proxy settings";
    dialog.rect = {0, 0, 160, 180};
    dialog.items = {
        {ControlClass::eStatic, kProxyAddressLabelId, u"Address", {4, 16, 156, 26}, 0},
        {ControlClass::eStatic, 0, u"IP:", {8, 32, 56, 42}, 0},
        {ControlClass::eEdit, kProxyHostEditId, u"", {58, 30, 156, 42}, 0},
        {ControlClass::eStatic, 0, u"Port:", {8, 46, 56, 56}, 0},
        {ControlClass::eEdit, kProxyPortEditId, u"", {58, 44, 100, 56}, Win::kStyleDigitsOnly},
        {ControlClass::eStatic, kProxyAuthorizationLabelId, u"Authorization", {4, 66, 156, 76}, 0},
        {ControlClass::eStatic, 0, u"User name:", {8, 82, 56, 92}, 0},
        {ControlClass::eEdit, kProxyUserEditId, u"", {58, 80, 156, 92}, 0},
        {ControlClass::eStatic, 0, u"Password:", {8, 96, 56, 106}, 0},
        {ControlClass::eEdit, kProxyPasswordEditId, u"", {58, 94, 156, 106}, 0},
    };
    return dialog;
}

// The controller outlives the modal run, so its text can still be fetched afterwards. A dialog
// that fails to run is answered like Cancel, with proxy untouched.
bool AskProxy(Win::Dow owner, std::u16string& proxy) {
    ProxyController controller(proxy);
    Win::ErrorHolder err;
    if (Win::RunModalDialog(owner, ProxyTemplate(), controller, err) != Win::kIdOk)
        return false;
    proxy = controller.Proxy();
    return true;
}

// Editing happens on a local copy, and after Cancel the function leaves before anything is
// written.
bool RunProxyDialog(Win::Dow owner) {
    std::u16string proxy = ProxySetting();
    if (!AskProxy(owner, proxy))
        return false;
    // A key that cannot be had leaves the setting as it was.
    WriteProxySetting(proxy);
    return true;
}
