#pragma once
// A notification from a child control to its owner (WM_COMMAND from a
// control or WM_NOTIFY), and the handler object that may take it before
// the owner's controller does.

#include "WinLib2/Window/Dow.h"
#include "WinLib2/Window/Geometry.h"

namespace Win {

struct Notification {
    Dow from;          // the control
    int id = 0;        // the control's identifier
    int code = 0;      // the notification code (kBnClicked, kNmClick, the list's own codes...)
    int item = -1;     // the row or item concerned, -1 for none
    int subItem = 0;   // the column, for list views
    Point point;       // a point where the notification has one (screen co-ordinates)
};

// Kept in a control's user data under a window controller, or registered
// per control identifier with a dialog controller.
class NotificationHandler {
public:
    virtual ~NotificationHandler() = default;
    // Yes when the handler took the notification.
    virtual bool OnNotify(const Notification& notification) = 0;
};

}  // namespace Win
