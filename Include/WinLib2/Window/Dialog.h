#pragma once
// Modal dialogs made from templates. A template lists the dialog's controls
// with their class, identifier, text, rectangle in dialog units and style,
// so that a dialog's identifiers are the ones the program's code and the
// tests use. A dialog controller gets the dialog's messages as calls of its
// handlers; every handler it does not override answers no. The dialog runs
// its own message loop until EndDialog. User-interface thread only.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Base/Exception.h"
#include "WinLib2/Window/Dow.h"
#include "WinLib2/Window/Geometry.h"
#include "WinLib2/Window/Notification.h"

namespace Win {

enum class ControlClass {
    ePushButton,
    eCheckBox,     // an auto check box
    eRadioButton,
    eEdit,         // one line
    eStatic,       // a label
    eGroupBox,
    eListView,     // report view with columns
    eProgressBar,
    eTrackBar,     // horizontal
    eTreeView,
    eComboBox,     // a drop-down list to choose from, no typing
    eTabControl,   // a row of tabs; the dialog shows each tab's controls itself
    eDatePicker,   // a date with a calendar to choose from
    eTimePicker,   // a time of day in hours, minutes and seconds
};

// Style bits of dialog items.
inline constexpr unsigned kStyleDisabled = 0x0001;
inline constexpr unsigned kStyleHidden = 0x0002;
inline constexpr unsigned kStyleDigitsOnly = 0x0004;     // edit
inline constexpr unsigned kStyleDefaultButton = 0x0008;  // push button
inline constexpr unsigned kStyleReadOnly = 0x0010;       // edit
inline constexpr unsigned kStyleAlignRight = 0x0020;     // static
inline constexpr unsigned kStyleMultiLine = 0x0040;      // check box: the text wraps onto more lines

struct DialogItem {
    ControlClass control = ControlClass::eStatic;
    int id = 0;
    std::u16string text;
    Rect rect;  // dialog units: x by a quarter, y by an eighth of the font's character size
    unsigned style = 0;
};

struct DialogTemplate {
    int id = 0;  // the dialog's resource number
    std::u16string title;
    Rect rect;   // dialog units
    std::vector<DialogItem> items;
};

// Dialog units to pixels for the dialogs' font.
Rect DialogUnitsToPixels(const Rect& units);

class DialogController {
public:
    virtual ~DialogController() = default;

    Dow Window() const { return _window; }
    void SetWindow(Dow window) { _window = window; }

    virtual bool OnInitDialog() { return false; }
    virtual bool OnActivate(int /*state*/, bool /*minimized*/, Dow /*other*/) { return false; }
    virtual bool OnClose() { return false; }
    // A menu item or the done button (kIdOk).
    virtual bool OnCommand(int /*id*/) { return false; }
    // A control's notification (button clicks, edit and list notifications)
    // that no handler registered for its identifier took.
    virtual bool OnControl(const Notification& /*notification*/) { return false; }
    virtual bool OnPaint() { return false; }
    virtual bool OnSettingChange(std::uintptr_t /*wParam*/, std::intptr_t /*lParam*/) { return false; }
    virtual bool OnSize(int /*width*/, int /*height*/, int /*sizeType*/) { return false; }
    virtual bool OnTimer(int /*id*/) { return false; }
    virtual bool OnUserMessage(unsigned /*message*/, std::uintptr_t /*wParam*/, std::intptr_t /*lParam*/) {
        return false;
    }
    virtual void OnDestroy() {}

    // The handler object for the notifications of control id (not owned).
    void SetHandler(int id, NotificationHandler* handler) { _handlers[id] = handler; }
    NotificationHandler* HandlerFor(int id) const;

    // Ends the dialog's loop with result.
    void EndDialog(int result);

private:
    Dow _window;
    std::map<int, NotificationHandler*> _handlers;
};

// The shell's dialog initialization: adds the done button (an "OK" with
// identifier kIdOk in a caption strip with the title, above the client area
// and its controls) and, when fullScreen, makes the dialog as large as its
// owner's work area.
void InitDialog(Dow dialog, bool doneButton, bool fullScreen);

inline constexpr FixedException kDialogFailed{u"Dialog::Run: failed to create a dialog"};

// Runs the dialog made from dialogTemplate, owned by owner, modally with
// controller; answers EndDialog's result. On failure err holds kDialogFailed
// and the answer is -1.
int RunModalDialog(Dow owner, const DialogTemplate& dialogTemplate, DialogController& controller, ErrorHolder& err);

// The innermost modal dialog that runs now, or an empty Dow; tests find the
// dialog they drive by it.
Dow ActiveModalDialog();

}  // namespace Win
