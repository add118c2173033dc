#pragma once
// The address that the running browser shows, for the URL dialog's "Copy
// URL from Pocket Internet Explorer". The browser holds the window class
// "IExplore" while it runs and keeps its current address in the registry
// value "Current Address" under HKEY_CURRENT_USER\Software\Brindle\KivBrowser
// (window messages carry only numbers). Thread-safe.

#include <string>
#include <string_view>

inline constexpr const char16_t* kBrowserWindowClass = u"IExplore";
inline constexpr const char16_t* kBrowserKey = u"Software\\Brindle\\KivBrowser";
inline constexpr const char16_t* kCurrentAddressValue = u"Current Address";

// The address the browser shows. No when no window of the browser's class
// exists or it has recorded no address; address is unchanged then.
bool ReadBrowserAddress(std::u16string& address);

// Records address as the one the browser shows; no when the registry
// refused it.
bool WriteBrowserAddress(std::u16string_view address);
