/*
 * Renders a window's widget into a pixmap and saves it as PNG; a null handle, null picture or
 * failed save gives false.
 */
#include <QPixmap>
#include <QWidget>

#include "WinLib2/Qt/WidgetHandle.h"
#include "WinLib2/Window/Shell.h"

namespace Win {

bool SaveWindowPicture(Dow window, const std::string& path) {
    QWidget* widget = WinQt::ToWidget(window.Handle());
    if (widget == nullptr)
        return false;
    QPixmap picture = widget->grab();
    return !picture.isNull() && picture.save(QString::fromStdString(path), "PNG");
}

}  // namespace Win
