#pragma once
// Opens a menu and waits for the choice: the test's answerer when one is
// set (WinLib2/Window/PopupMenuAnswerer.h), otherwise the person at the
// menu shown with its top-left corner at a screen point.

#include <QMenu>
#include <QPoint>

namespace WinQt {

// The chosen command's id, or 0 when the menu was dismissed.
int ChooseCommand(QMenu* menu, const QPoint& screenPoint);

}  // namespace WinQt
