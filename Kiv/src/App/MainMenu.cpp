/*
 * Describes the main window's menu bar as plain values. MainMenuBarButtons creates the pop-up
 * button, fills it from MenuItems and sets the tool buttons and separators after it. Entries are
 * tied to actions by the ids of CommandIds.h and to pictures by index. The order is part of the
 * contract, because other code reaches entries by position.
 */
#include "Kiv/src/App/MainMenu.h"

#include "Kiv/src/App/CommandIds.h"

namespace {

using Win::MenuItem;

// Positions count from 0 and include separators, with a submenu counting as one item. Two
// selection commands (0, 1), two submenus (2, 3), the move command (4), a separator (5), two
// settings commands (6, 7), a separator (8) and two synchronization commands (9, 10) put "Clear
// PIE cache" at 11. Adding or removing an item above it means changing kClearCacheItemIndex too.
std::vector<MenuItem> MenuItems() {
    return {
        MenuItem::Command(kCmdSelectAll, u"Select all channels"),
        MenuItem::Command(kCmdDeselectAll, u"Deselect channels"),
        MenuItem::SubMenu(u"Sort channels", {MenuItem::Command(kCmdSortByName, u"By name"),
                                              MenuItem::Command(kCmdSortBySize, u"By size"),
                                              MenuItem::Command(kCmdSortByAge, u"By age"),
                                              MenuItem::Command(kCmdSortReverse, u"Reverse")}),
        MenuItem::SubMenu(u"Import/Export",
                          {MenuItem::Command(kCmdImportSettings, u"Import channel settings..."),
                           MenuItem::Command(kCmdExportSettings, u"Export channel settings..."),
                           MenuItem::Command(kCmdExportData, u"Export channel data...")}),
        MenuItem::Command(kCmdMoveData, u"Move data files..."),
        MenuItem::Separator(),
        MenuItem::Command(kCmdProxy, u"Set proxy server..."),
        MenuItem::Command(kCmdPreferences, u"Preferences..."),
        MenuItem::Separator(),
        MenuItem::Command(kCmdRunAfterActiveSync, u"Run after ActiveSync"),
        MenuItem::Command(kCmdAutoSync, u"Autosynchronization..."),
        MenuItem::SubMenu(u"Clear PIE cache",
                          {MenuItem::Command(kCmdClearCacheOnExit, u"On program exit"),
                           MenuItem::Command(kCmdClearCacheAfterSync, u"After synchronization"),
                           MenuItem::Command(kCmdClearCacheNow, u"Now!"),
                           MenuItem::Separator(),
                           MenuItem{kCmdCacheSize, u"Current size:", {}, true, false}}),
        MenuItem::Separator(),
        MenuItem::Command(kCmdHelp, u"Help"),
        MenuItem::Command(kCmdAbout, u"About Larkvale"),
        MenuItem::Separator(),
        MenuItem::Command(kCmdExit, u"Exit Larkvale"),
    };
}

// The image index counts from 0 in the tool strip, so with kToolStripImages at 6 it must lie in 0
// to 5.
Win::MenuBarButton Tool(int image, int command, const char16_t* tip) {
    Win::MenuBarButton button;
    button.kind = Win::MenuBarButton::eTool;
    button.image = image;
    button.command = command;
    button.toolTip = tip;
    return button;
}

Win::MenuBarButton Separator() { return Win::MenuBarButton{}; }

}  // namespace

std::vector<Win::MenuBarButton> MainMenuBarButtons() {
    Win::MenuBarButton menu;
    menu.kind = Win::MenuBarButton::ePopup;
    menu.text = u"Menu";
    menu.items = MenuItems();
    // The pop-up has to stay first: kMenuButtonIndex is 0, and ToggleRunAfterActiveSync finds its
    // menu through that index.
    return {menu,
            Separator(),
            Tool(0, kCmdSynchronize, u"Synchronize"),
            Separator(),
            Tool(1, kCmdNewChannel, u"New channel"),
            Tool(2, kCmdClearChannels, u"Clear channels"),
            Tool(3, kCmdDeleteChannels, u"Delete channels"),
            Separator(),
            Tool(4, kCmdMoveUp, u"Move channel up"),
            Tool(5, kCmdMoveDown, u"Move channel down")};
}
