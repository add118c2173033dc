// The browser cache's items of the menu: the two clearing settings, the
// current size shown when the menu opens, and clearing now or on exit.
#include <algorithm>
#include <cstdint>

#include "Kiv/src/App/BrowserCache.h"
#include "Kiv/src/App/CacheSettings.h"
#include "Kiv/src/App/CommandIds.h"
#include "Kiv/src/App/MainController.h"
#include "Kiv/src/App/MainMenu.h"
#include "Shared/src/Channel/SizeText.h"
#include "WinLib2/Window/Menu.h"

bool MainController::OnClose() {
    if (CacheSettingIsOn(kClearCacheOnExit)) {
        Win::WaitCursor wait;
        ClearBrowserCache(BrowserCacheFolder());
    }
    return false;
}

bool MainController::OnInitMenuPopup(Win::Menu menu, int, bool) {
    if (menu != _menuBar.PopupMenuAt(kMenuButtonIndex))
        return false;
    PrepareMenuPopup(menu);
    return true;
}

// "Clear PIE cache": without a cache folder both settings are switched off
// and grayed; the current size is shown either way.
void MainController::PrepareMenuPopup(Win::Menu menu) {
    std::u16string folder = BrowserCacheFolder();
    bool hasCache = !folder.empty();
    if (!hasCache) {
        WriteCacheSetting(kClearCacheOnExit, false);
        WriteCacheSetting(kClearCacheAfterSync, false);
    }
    menu.EnableItem(kCmdClearCacheOnExit, hasCache);
    menu.EnableItem(kCmdClearCacheAfterSync, hasCache);
    menu.CheckItem(kCmdClearCacheOnExit, CacheSettingIsOn(kClearCacheOnExit));
    menu.CheckItem(kCmdClearCacheAfterSync, CacheSettingIsOn(kClearCacheAfterSync));
    // The size text counts 32 bits; a larger cache shows as the largest.
    std::uint64_t size = std::min<std::uint64_t>(BrowserCacheSize(folder), UINT32_MAX);
    menu.SetItemText(kCmdCacheSize, u"Current size:  " + SizeText(static_cast<std::uint32_t>(size)));
}

void MainController::ToggleSetting(const char16_t* name) { WriteCacheSetting(name, !CacheSettingIsOn(name)); }

void MainController::ClearCacheNow() {
    Win::WaitCursor wait;
    ClearBrowserCache(BrowserCacheFolder());
}
