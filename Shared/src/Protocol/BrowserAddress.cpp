/*
 * Shares the browser's address through one registry value, which one function writes and the other
 * reads.
 */
#include "Shared/src/Protocol/BrowserAddress.h"

#include "Platform/WindowMessages/PostMessage.h"
#include "WinLib2/Registry.h"

bool ReadBrowserAddress(std::u16string& address) {
    // A recorded value can outlast the browser, so a window must exist before it counts.
    if (!Platform::FindWindowByClass(kBrowserWindowClass))
        return false;
    Win::SimpleKey key;
    return key.Open(Win::Registry::kCurrentUser, kBrowserKey) && key.QueryText(kCurrentAddressValue, address);
}

bool WriteBrowserAddress(std::u16string_view address) {
    Win::SimpleKey key;
    return key.Create(Win::Registry::kCurrentUser, kBrowserKey) != Win::KeyCreation::eFailed &&
           key.SetText(kCurrentAddressValue, address);
}
