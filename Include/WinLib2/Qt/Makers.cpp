// TopMaker and UserControlMaker: framework windows of registered classes.

#include <QVariant>

#include "WinLib2/Qt/WindowCreation.h"
#include "WinLib2/Window/Maker.h"
#include "WinLib2/Window/MsgLoop.h"

namespace Win {
namespace {

// A top window's rectangle with the defaults filled in: the work area's
// corner for a default position, its size for a default size.
Rect TopRect(const Rect& wanted) {
    Rect area = WindowSystem::WorkArea();
    Rect rect = wanted;
    // One default edge is enough to replace both, so the corner is never half default.
    if (wanted.left == kUseDefault || wanted.top == kUseDefault) {
        rect.left = area.left;
        rect.top = area.top;
    }
    // A default size is that of the whole work area, not what is left from the corner. At 40, 30
    // in a work area of 1280 by 700, the window ends at 1320, 730.
    bool defaultSize = wanted.right == kUseDefault || wanted.bottom == kUseDefault;
    int width = defaultSize ? area.Width() : wanted.Width();
    int height = defaultSize ? area.Height() : wanted.Height();
    rect.right = rect.left + width;
    rect.bottom = rect.top + height;
    return rect;
}

}  // namespace

// The caller supplies the factory here, while UserControlMaker uses the one registered with the
// class. An unknown class and a failed creation both end in kTopMakerFailed and an empty window.
Dow TopMaker::Create(ControllerFactory& factory, ErrorHolder& err) {
    const WinQt::WindowClass* windowClass = WinQt::FindWindowClass(_className);
    CreateData create{Dow(), TopRect(_rect), 0};
    WinQt::FrameworkWindow* window =
        windowClass ? WinQt::CreateFrameworkWindow(*windowClass, nullptr, factory, create, _title, 0)
                    : nullptr;
    if (window == nullptr) {
        RaiseFixedError(err, kTopMakerFailed);
        return Dow();
    }
    if (_visible)
        window->show();
    return Dow(WinQt::ToHandle(window));
}

Controller* UserControlMaker::Create(NotificationHandler* handler, ErrorHolder& err) {
    const WinQt::WindowClass* windowClass = WinQt::FindWindowClass(_className);
    QWidget* parent = WinQt::ToWidget(_parent.Handle());
    WinQt::FrameworkWindow* window = nullptr;
    // A control needs a registered class with its own factory and an existing parent; otherwise
    // nothing is created and the error is raised below.
    if (windowClass != nullptr && windowClass->factory && parent != nullptr) {
        CreateData create{_parent, _rect, _id};
        window =
            WinQt::CreateFrameworkWindow(*windowClass, parent, *windowClass->factory, create, u"", _style);
    }
    if (window == nullptr) {
        RaiseFixedError(err, kUserControlMakerFailed);
        return nullptr;
    }
    // The handler is attached before the window is shown, so notifications caused by showing can
    // already reach it.
    Dow(WinQt::ToHandle(window)).SetNotificationHandler(handler);
    if (_visible)
        window->show();
    return window->GetController();
}

unsigned ControlStyle(Dow control) {
    QVariant style = WinQt::ToWidget(control.Handle())->property(WinQt::kControlStyleProperty);
    // A control without the property counts as having style 0.
    return style.isValid() ? style.toUInt() : 0;
}

}  // namespace Win
