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
#include "WinLib2/Registry.h"
#include "WinLib2/Window/Menu.h"

namespace {

bool SettingIsOn(const char16_t* name) {
    Win::SimpleKey key;
    std::uint32_t value = 0;
    return key.Open(Win::Registry::kLocalMachine, Win::kKivKey) && key.QueryNumber(name, value) && value != 0;
}

void WriteSetting(const char16_t* name, bool on) {
    Win::SimpleKey key;
    if (key.Create(Win::Registry::kLocalMachine, Win::kKivKey) != Win::KeyCreation::eFailed)
        key.SetNumber(name, on ? 1 : 0);
}

}  // namespace

bool MainController::OnClose() {
    if (SettingIsOn(kClearCacheOnExit)) {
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
        WriteSetting(kClearCacheOnExit, false);
        WriteSetting(kClearCacheAfterSync, false);
    }
    menu.EnableItem(kCmdClearCacheOnExit, hasCache);
    menu.EnableItem(kCmdClearCacheAfterSync, hasCache);
    menu.CheckItem(kCmdClearCacheOnExit, SettingIsOn(kClearCacheOnExit));
    menu.CheckItem(kCmdClearCacheAfterSync, SettingIsOn(kClearCacheAfterSync));
    // The size text counts 32 bits; a larger cache shows as the largest.
    std::uint64_t size = std::min<std::uint64_t>(BrowserCacheSize(folder), UINT32_MAX);
    menu.SetItemText(kCmdCacheSize, u"Current size:  " + SizeText(static_cast<std::uint32_t>(size)));
}

void MainController::ToggleSetting(const char16_t* name) { WriteSetting(name, !SettingIsOn(name)); }

void MainController::ClearCacheNow() {
    Win::WaitCursor wait;
    ClearBrowserCache(BrowserCacheFolder());
}
