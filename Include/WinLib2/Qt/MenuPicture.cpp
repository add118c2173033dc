/*
 * Grabs a window and a pop-up menu as separate pictures, paints the menu over the window at a
 * screen point, and saves the result as PNG.
 */
#include <QMenu>
#include <QPainter>
#include <QPixmap>

#include "WinLib2/Qt/WidgetHandle.h"
#include "WinLib2/Window/Menu.h"

namespace Win {

bool SaveMenuPicture(Menu menu, Dow window, Point screenPoint, const std::string& path) {
    QWidget* widget = WinQt::ToWidget(window.Handle());
    QMenu* popup = WinQt::ToMenu(menu.Rep());
    if (widget == nullptr || popup == nullptr)
        return false;
    // The menu need not have been shown yet, so its style and size are settled before it is
    // grabbed and measured.
    popup->ensurePolished();
    popup->adjustSize();
    QPixmap picture = widget->grab();
    QPixmap open = popup->grab();
    QPoint at = widget->mapFromGlobal(QPoint(screenPoint.x, screenPoint.y));
    // Kept inside the window, as the window system keeps a pop-up on screen.
    at.setX(std::max(0, std::min(at.x(), picture.width() - open.width())));
    // The outer max wins when the menu is taller than the window: heights 200 and 300 give a bound
    // of -100, and the menu starts at 0.
    at.setY(std::max(0, std::min(at.y(), picture.height() - open.height())));
    QPainter painter(&picture);
    painter.drawPixmap(at, open);
    painter.end();
    return !picture.isNull() && picture.save(QString::fromStdString(path), "PNG");
}

}  // namespace Win
