#pragma once
// Makers create windows of a registered class. On WM_CREATE the factory is
// asked for the window's controller; when it gives none, a message box
// without owner says "Class::WndProc: failed to create the TopController"
// (caption "Error") and the creation fails. User-interface thread only.

#include <string>
#include <string_view>

#include "Base/Exception.h"
#include "WinLib2/Window/Controller.h"
#include "WinLib2/Window/Dow.h"

namespace Win {

inline constexpr int kUseDefault = static_cast<int>(0x80000000);

inline constexpr FixedException kTopMakerFailed{u"TopMaker::Create: failed to create a window"};
inline constexpr FixedException kUserControlMakerFailed{u"UserControlMaker::Create: failed to create a window"};

class TopMaker {
public:
    TopMaker(std::u16string_view className) : _className(className) {}

    void SetTitle(std::u16string_view title) { _title = title; }
    void SetPosition(const Rect& rect) { _rect = rect; }
    void SetVisible(bool visible) { _visible = visible; }

    // Makes the top window; its controller comes from factory. On failure
    // (unknown class, no controller, the create handler refused) err holds
    // "TopMaker::Create: failed to create a window" and the result is empty.
    Dow Create(ControllerFactory& factory, ErrorHolder& err);

private:
    std::u16string _className;
    std::u16string _title;
    Rect _rect{kUseDefault, kUseDefault, kUseDefault, kUseDefault};
    bool _visible = true;
};

class UserControlMaker {
public:
    UserControlMaker(std::u16string_view className, Dow parent, int id)
        : _className(className), _parent(parent), _id(id) {}

    void SetPosition(const Rect& rect) { _rect = rect; }
    void SetVisible(bool visible) { _visible = visible; }
    // Style bits the class's controller reads (for example the scroll
    // bar's vertical bit).
    void SetStyle(unsigned style) { _style = style; }

    // Makes the child control with its class's controller, stores handler
    // (or nothing) in its user data and answers the controller. On failure
    // err holds "UserControlMaker::Create: failed to create a window".
    Controller* Create(NotificationHandler* handler, ErrorHolder& err);

private:
    std::u16string _className;
    Dow _parent;
    int _id;
    Rect _rect;
    bool _visible = true;
    unsigned _style = 0;
};

// The style bits a control was made with.
unsigned ControlStyle(Dow control);

}  // namespace Win
