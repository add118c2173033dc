/*
 * Builds a framework window in a fixed order: widget, geometry and properties, controller, create
 * handler, size report. A failure at either controller step deletes the widget and gives null, so
 * the caller gets a fully set up window or none.
 */
#include "WinLib2/Qt/WindowCreation.h"

#include "Platform/MessageBox/MessageBox.h"
#include "WinLib2/Qt/DialogWidget.h"

namespace WinQt {
namespace {

void ShowNoControllerBox() {
    Platform::MessageRequest request;
    request.text = u"Class::WndProc: failed to create the TopController";
    request.caption = u"Error";
    request.icon = Platform::MessageIcon::eWarning;
    Platform::ShowMessage(request);
}

}  // namespace

FrameworkWindow* CreateFrameworkWindow(const WindowClass& windowClass, QWidget* parent,
                                       Win::ControllerFactory& factory, const Win::CreateData& create,
                                       std::u16string_view title, unsigned style) {
    auto* window = new FrameworkWindow(windowClass, parent);
    // A child's place is relative to its parent's client area.
    const QPoint origin = parent ? ClientAreaOf(parent).topLeft() : QPoint();
    // With a client area starting at (0, 20), a child asked for at (5, 5) lands at (5, 25) in the
    // parent widget.
    window->setGeometry(ToQRect(create.rect).translated(origin));
    window->setWindowTitle(QString::fromUtf16(title.data(), static_cast<qsizetype>(title.size())));
    if (parent != nullptr) {
        window->setProperty(kControlIdProperty, create.id);
        window->setProperty(kControlStyleProperty, style);
    }
    std::unique_ptr<Win::Controller> controller = factory.MakeController(Win::Dow(ToHandle(window)));
    if (!controller) {
        ShowNoControllerBox();
        delete window;
        return nullptr;
    }
    // Ownership moves to the window in Bind, so a plain pointer is kept for the call below.
    Win::Controller* bound = controller.get();
    window->Bind(std::move(controller));
    bool success = true;
    // Creation is refused only when the handler both handles the call and clears success; an
    // unhandled call counts as acceptance.
    if (bound->OnCreate(create, success) && !success) {
        delete window;
        return nullptr;
    }
    window->ReportSize();
    return window;
}

}  // namespace WinQt
