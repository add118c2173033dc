/*
 * Builds Qt menus from item descriptions, recursing into children, and keeps each command's id and
 * check state as properties of its action. Later lookups and check marks work from those
 * properties.
 */
#include "WinLib2/Qt/MenuItems.h"

#include <QVariant>

namespace WinQt {

namespace {

constexpr const char* kCommandIdProperty = "larkvaleCommandId";
constexpr const char* kCheckedProperty = "larkvaleChecked";

QString ToQString(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

void AddItem(QMenu* menu, const Win::MenuItem& item) {
    // Children are tested before the id, so an item with children is a submenu even when its id is
    // 0. Without children, id 0 means a separator.
    if (!item.children.empty()) {
        QMenu* subMenu = MakeMenu(item.children, menu);
        subMenu->setTitle(ToQString(item.text));
        menu->addMenu(subMenu)->setEnabled(!item.grayed);
        return;
    }
    if (item.id == 0) {
        menu->addSeparator();
        return;
    }
    QAction* action = menu->addAction(ToQString(item.text));
    action->setProperty(kCommandIdProperty, item.id);
    action->setEnabled(!item.grayed);
    SetItemChecked(action, item.checked);
}

}  // namespace

QMenu* MakeMenu(const std::vector<Win::MenuItem>& items, QWidget* parent) {
    auto* menu = new QMenu(parent);
    for (const Win::MenuItem& item : items)
        AddItem(menu, item);
    return menu;
}

QAction* FindCommand(QMenu* menu, int id) {
    // Separators and submenu entries have no id and report 0, so a search for 0 would match them.
    // The null check ends the recursion at plain commands.
    if (menu == nullptr || id == 0)
        return nullptr;
    // Searches in menu order and goes into each submenu before the next item, so the first of two
    // equal ids wins.
    for (QAction* action : menu->actions()) {
        if (CommandId(action) == id)
            return action;
        if (QAction* found = FindCommand(action->menu(), id))
            return found;
    }
    return nullptr;
}

int CommandId(const QAction* action) {
    return action ? action->property(kCommandIdProperty).toInt() : 0;
}

void SetItemChecked(QAction* action, bool checked) {
    action->setProperty(kCheckedProperty, checked);
    RestoreCheckMark(action);
}

bool IsItemChecked(const QAction* action) {
    return action->property(kCheckedProperty).toBool();
}

// The property holds the wanted state, which a click does not change. An unchecked item is not
// checkable, so choosing it cannot tick it.
void RestoreCheckMark(QAction* action) {
    const bool checked = IsItemChecked(action);
    action->setCheckable(checked);
    action->setChecked(checked);
}

}  // namespace WinQt
