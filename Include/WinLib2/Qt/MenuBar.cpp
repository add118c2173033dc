/*
 * Checks the owner and the tool picture, then builds a MenuBarStrip and reaches it through the
 * stored window. When a check fails, the error is raised and an earlier bar stays in place. Before
 * a successful Create, the height is 0, menus are empty and presses do nothing.
 */
#include "WinLib2/Window/MenuBar.h"
#include "WinLib2/Qt/MenuBarStrip.h"
#include "WinLib2/Qt/ResourcePicture.h"
#include "WinLib2/Qt/WidgetHandle.h"

namespace Win {

namespace {

WinQt::MenuBarStrip* StripOf(Dow window) {
    // The cast relies on Create, which stores a MenuBarStrip's handle in _window.
    return static_cast<WinQt::MenuBarStrip*>(WinQt::ToWidget(window.Handle()));
}

}  // namespace

// The owner's window owns the bar's window and deletes it with itself.
MenuBar::~MenuBar() = default;

void MenuBar::Create(Dow owner, const std::vector<MenuBarButton>& buttons, int toolBitmap, int imageCount,
                     ErrorHolder& err) {
    QWidget* ownerWidget = WinQt::ToWidget(owner.Handle());
    const QImage tools = WinQt::LoadResourcePicture(WinQt::ResourceKind::eBitmap, toolBitmap);
    const int size = WinQt::MenuBarStrip::kToolSize;
    // The pictures lie side by side, so 3 images of size 16 need at least 48 by 16 pixels.
    if (ownerWidget == nullptr || tools.isNull() || tools.width() < imageCount * size ||
        tools.height() < size) {
        RaiseFixedError(err, kMenuBarCreateFailed);
        return;
    }
    delete StripOf(_window);
    _window = Dow(WinQt::ToHandle(new WinQt::MenuBarStrip(ownerWidget, buttons, tools, imageCount)));
}

int MenuBar::Height() const {
    return _window ? StripOf(_window)->height() : 0;
}

Menu MenuBar::PopupMenuAt(int index) const {
    return _window ? Menu(WinQt::ToMenuRep(StripOf(_window)->PopupAt(index))) : Menu();
}

void MenuBar::Press(int index) {
    if (_window)
        StripOf(_window)->Press(index);
}

}  // namespace Win
