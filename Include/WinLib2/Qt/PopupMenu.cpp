/*
 * Wraps a Qt menu built without a parent, so the destructor has to delete it; tracking passes on
 * the result of ChooseCommand for the given screen point.
 */
#include "WinLib2/Qt/MenuChoice.h"
#include "WinLib2/Qt/MenuItems.h"
#include "WinLib2/Qt/WidgetHandle.h"
#include "WinLib2/Window/Menu.h"

namespace Win {

PopupMenu::PopupMenu(const std::vector<MenuItem>& items)
    : _rep(WinQt::ToMenuRep(WinQt::MakeMenu(items, nullptr))) {}

PopupMenu::~PopupMenu() {
    delete WinQt::ToMenu(_rep);
}

int PopupMenu::Track(Dow /*owner: Qt's pop-ups need none*/, Point screenPoint) {
    return WinQt::ChooseCommand(WinQt::ToMenu(_rep), QPoint(screenPoint.x, screenPoint.y));
}

}  // namespace Win
