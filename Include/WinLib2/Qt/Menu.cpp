/*
 * Reads and changes menu items by command id, and reaches submenus by position. Ids are looked up
 * with FindCommand, which also searches submenus, so an item is found at any depth. With an
 * unknown id, changes do nothing and questions answer false or an empty text.
 */
#include <QString>

#include "WinLib2/Qt/MenuItems.h"
#include "WinLib2/Qt/WidgetHandle.h"
#include "WinLib2/Window/Menu.h"

namespace Win {

namespace {

QAction* Command(MenuRep* rep, int id) {
    return WinQt::FindCommand(WinQt::ToMenu(rep), id);
}

}  // namespace

void Menu::CheckItem(int id, bool checked) {
    if (QAction* action = Command(_rep, id))
        WinQt::SetItemChecked(action, checked);
}

bool Menu::IsItemChecked(int id) const {
    QAction* action = Command(_rep, id);
    return action && WinQt::IsItemChecked(action);
}

void Menu::EnableItem(int id, bool enabled) {
    if (QAction* action = Command(_rep, id))
        action->setEnabled(enabled);
}

bool Menu::IsItemEnabled(int id) const {
    QAction* action = Command(_rep, id);
    return action && action->isEnabled();
}

void Menu::SetItemText(int id, std::u16string_view text) {
    if (QAction* action = Command(_rep, id))
        action->setText(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
}

std::u16string Menu::ItemText(int id) const {
    QAction* action = Command(_rep, id);
    return action ? action->text().toStdU16String() : std::u16string();
}

Menu Menu::SubMenu(int index) const {
    QMenu* menu = WinQt::ToMenu(_rep);
    // Positions count separators too: in a menu of a command, a separator and a submenu, the
    // submenu is at 2. ItemCount counts the same way.
    if (menu == nullptr || index < 0 || index >= menu->actions().size())
        return Menu();
    return Menu(WinQt::ToMenuRep(menu->actions().at(index)->menu()));
}

int Menu::ItemCount() const {
    QMenu* menu = WinQt::ToMenu(_rep);
    return menu ? static_cast<int>(menu->actions().size()) : 0;
}

}  // namespace Win
