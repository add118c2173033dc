/*
 * Shares the browser's current address between processes through a value in the current user's
 * registry.
 */
#include "Shared/src/BrowserAddress.h"

#include "Platform/WindowMessages/PostMessage.h"
#include "WinLib2/Registry.h"

bool ReadBrowserAddress(std::u16string& address) {
    // Asked first, so that an address left behind after the browser's receiver has gone is not
    // reported.
    if (!Platform::FindWindowByClass(kBrowserWindowClass))
        return false;
    SimpleKey key;
    return key.Open(Registry::kCurrentUser, kBrowserKey) && key.QueryText(kCurrentAddressValue, address);
}

bool WriteBrowserAddress(std::u16string_view address) {
    SimpleKey key;
    return key.Create(Registry::kCurrentUser, kBrowserKey) != KeyCreation::eFailed &&
           key.SetText(kCurrentAddressValue, address);
}
