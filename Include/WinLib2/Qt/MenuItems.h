#pragma once
// Qt menus made from menu item templates, and their command items. A
// command's action carries its id; its check mark is kept apart from Qt's
// checkable state, so that choosing an item never flips it (the program
// checks and unchecks items itself).

#include <vector>

#include <QAction>
#include <QMenu>

#include "WinLib2/Window/Menu.h"

namespace WinQt {

// A menu with items, owned by parent (or by the caller when parent is null).
QMenu* MakeMenu(const std::vector<Win::MenuItem>& items, QWidget* parent);

// The command item with id anywhere below menu, or null.
QAction* FindCommand(QMenu* menu, int id);

// The command id of a command item, 0 for any other item.
int CommandId(const QAction* action);

void SetItemChecked(QAction* action, bool checked);
bool IsItemChecked(const QAction* action);
// Shows the item's own check mark again after Qt toggled it on a choice.
void RestoreCheckMark(QAction* action);

}  // namespace WinQt
