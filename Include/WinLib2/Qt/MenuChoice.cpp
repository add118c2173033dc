/*
 * Gets a command id from a menu, or 0 for no choice, either from the installed answerer or from
 * exec, which blocks until the menu closes.
 */
#include "WinLib2/Qt/MenuChoice.h"

#include <utility>

#include "WinLib2/Qt/MenuItems.h"
#include "WinLib2/Qt/WidgetHandle.h"
#include "WinLib2/Window/PopupMenuAnswerer.h"

namespace WinQt {

namespace {

Win::PopupMenuAnswerer& Answerer() {
    static Win::PopupMenuAnswerer answerer;
    return answerer;
}

int AskAnswerer(QMenu* menu) {
    const int id = Answerer()(Win::Menu(ToMenuRep(menu)));
    QAction* action = FindCommand(menu, id);
    // An unknown or disabled id counts as no choice, since nobody could pick it from the menu.
    return action && action->isEnabled() ? id : 0;
}

}  // namespace

int ChooseCommand(QMenu* menu, const QPoint& screenPoint) {
    if (Answerer())
        return AskAnswerer(menu);
    QAction* chosen = menu->exec(screenPoint);
    if (chosen == nullptr)
        return 0;
    // Qt toggles a checkable action when it is chosen, so the mark is put back to the state the
    // program set.
    RestoreCheckMark(chosen);
    return CommandId(chosen);
}

}  // namespace WinQt

namespace Win {

PopupMenuAnswerer SetPopupMenuAnswerer(PopupMenuAnswerer answerer) {
    // Returns the previous answerer, so a caller can put it back later.
    return std::exchange(WinQt::Answerer(), std::move(answerer));
}

}  // namespace Win
