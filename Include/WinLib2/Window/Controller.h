#pragma once
// A controller receives one window's messages as calls of its virtual
// handlers. Each handler answers whether it handled the message; one that
// a controller does not override answers no, and the window system's
// default handling follows (for OnClose: the window is destroyed).
// Controllers live and are called on the user-interface thread; the
// framework deletes a window's controller after OnDestroy.

#include <cstdint>
#include <memory>

#include "WinLib2/Window/Dow.h"
#include "WinLib2/Window/Menu.h"
#include "WinLib2/Window/Notification.h"

namespace Win {

struct CreateData {
    Dow parent;
    Rect rect;
    int id = 0;
};

class Controller {
public:
    virtual ~Controller() = default;

    Dow Window() const { return _window; }
    // Called by the framework when the controller is bound to its window.
    void SetWindow(Dow window) { _window = window; }

    virtual bool OnActivate(int /*state*/, bool /*minimized*/, Dow /*other*/) { return false; }
    virtual bool OnCaptureChanged(Dow /*gaining*/) { return false; }
    virtual bool OnClose() { return false; }
    // A menu item, a tool button or an accelerator.
    virtual bool OnCommand(int /*id*/, bool /*fromAccelerator*/) { return false; }
    // success starts true; set it false to make the creation fail.
    virtual bool OnCreate(const CreateData& /*create*/, bool& /*success*/) { return false; }
    virtual void OnDestroy() {}
    virtual bool OnInitMenuPopup(Menu /*menu*/, int /*index*/, bool /*systemMenu*/) { return false; }
    virtual bool OnKeyDown(int /*virtualKey*/, unsigned /*keyData*/) { return false; }
    virtual bool OnLButtonDblClk(int /*x*/, int /*y*/, unsigned /*keys*/) { return false; }
    virtual bool OnLButtonDown(int /*x*/, int /*y*/, unsigned /*keys*/) { return false; }
    virtual bool OnLButtonUp(int /*x*/, int /*y*/, unsigned /*keys*/) { return false; }
    virtual bool OnMouseMove(int /*x*/, int /*y*/, unsigned /*keys*/) { return false; }
    virtual bool OnRButtonDown(int /*x*/, int /*y*/, unsigned /*keys*/) { return false; }
    // A child control's notification that its own handler object did not take.
    virtual bool OnControl(const Notification& /*notification*/) { return false; }
    virtual bool OnPaint() { return false; }
    virtual bool OnSettingChange(std::uintptr_t /*wParam*/, std::intptr_t /*lParam*/) { return false; }
    virtual bool OnSize(int /*width*/, int /*height*/, int /*sizeType*/) { return false; }
    virtual bool OnTimer(int /*id*/) { return false; }
    virtual bool OnVScroll(int /*request*/, int /*position*/, Dow /*scrollBar*/) { return false; }
    // Any message at or above kWmUser.
    virtual bool OnUserMessage(unsigned /*message*/, std::uintptr_t /*wParam*/, std::intptr_t /*lParam*/) {
        return false;
    }

private:
    Dow _window;
};

// The controller of a top-level window.
using TopController = Controller;

// Makes the controller of a window being created; null means it could not.
class ControllerFactory {
public:
    virtual ~ControllerFactory() = default;
    virtual std::unique_ptr<Controller> MakeController(Dow window) = 0;
};

// Sends a scroll request to a window as the scroll bar control does:
// the window's OnVScroll with request, position and the bar's handle.
void SendVScroll(Dow window, int request, int position, Dow scrollBar);
// Sends a notification to a control's parent: first the handler object in
// the control's user data, then the parent's controller (OnControl).
void SendNotification(const Notification& notification);

}  // namespace Win
