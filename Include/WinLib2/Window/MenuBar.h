#pragma once
// The menu bar along the bottom of a top window: pop-up buttons that open
// menus, and tool buttons with a picture from a tool strip bitmap and a tool
// tip. A pop-up's owner gets OnInitMenuPopup(sub-menu, its index among the
// bar's buttons, no) before it opens; a chosen item or a pressed tool button
// reaches the owner as OnCommand(id, no). Made and used on the user-interface thread; the owner's
// window owns the bar's window.

#include <string>
#include <vector>

#include "Base/Exception.h"
#include "WinLib2/Window/Dow.h"
#include "WinLib2/Window/Menu.h"

namespace Win {

inline constexpr FixedException kMenuBarCreateFailed{u"MenuBar::Create: failed to create a menu bar"};

struct MenuBarButton {
    enum Kind { ePopup, eSeparator, eTool };
    Kind kind = eSeparator;
    std::u16string text;          // pop-up: the button's caption
    std::vector<MenuItem> items;  // pop-up: its menu
    int image = -1;               // tool: the picture's index in the strip
    int command = 0;              // tool: the command it sends
    std::u16string toolTip;       // tool: its tool tip
};

class MenuBar {
public:
    MenuBar() = default;
    ~MenuBar();
    MenuBar(const MenuBar&) = delete;
    MenuBar& operator=(const MenuBar&) = delete;

    // Makes the bar at the bottom of owner's client area from buttons, with
    // the tool pictures cut from bitmap resource toolBitmap (imageCount
    // pictures of 16 x 16 side by side). On failure err holds
    // kMenuBarCreateFailed.
    void Create(Dow owner, const std::vector<MenuBarButton>& buttons, int toolBitmap, int imageCount,
                ErrorHolder& err);

    Dow Window() const { return _window; }
    int Height() const;
    // The menu of the pop-up button at index among the bar's buttons.
    Menu PopupMenuAt(int index) const;
    // Presses the button at index as the pen would (tests and keys).
    void Press(int index);

private:
    Dow _window;
};

}  // namespace Win
