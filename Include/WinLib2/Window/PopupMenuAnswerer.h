#pragma once
// Tests choose from pop-up menus instead of a person. While an answerer is
// set, every menu that would open (PopupMenu::Track and the menu bar's
// pop-ups, after the owner has prepared it) is handed to it, and its answer
// is the choice: a command's id, or 0 for a dismissed menu. An id that
// names no enabled command of that menu counts as 0, because a person
// could not have chosen it. User-interface thread only.

#include <functional>

#include "WinLib2/Window/Menu.h"

namespace Win {

using PopupMenuAnswerer = std::function<int(Menu menu)>;

// Sets the answerer (an empty one lets a person choose again) and answers
// the one it replaces.
PopupMenuAnswerer SetPopupMenuAnswerer(PopupMenuAnswerer answerer);

}  // namespace Win
