#pragma once
// Message boxes as Qt message boxes, on the user-interface thread whatever
// thread asks; owned by the request's owner window when it names one.

#include "Platform/MessageBox/MessageBox.h"

namespace WinQt {

Platform::MessageAnswer ShowQtMessageBox(const Platform::MessageRequest& request);

}  // namespace WinQt
