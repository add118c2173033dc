#pragma once
// How a dialog's control tells its dialog what happened: a notification
// with the control, its identifier and the code goes to the message target
// of the control's parent. User-interface thread only.

#include <QWidget>

#include "WinLib2/Window/Notification.h"

namespace WinQt {

// The identifier kept in control's kControlIdProperty, 0 when it has none.
int ControlId(const QWidget* control);

// Sends code from control to its parent's target; answers whether it was
// handled (no when the parent is no target).
bool NotifyParent(QWidget* control, int code, int item = -1, int subItem = 0, Win::Point point = {});

}  // namespace WinQt
