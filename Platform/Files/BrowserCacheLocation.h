#pragma once
// Where kivbrowser keeps its files and its HTTP cache, and the registry
// value through which it tells Kiv the cache folder. Thread-safe as far as
// the environment is not changed meanwhile.

#include <string>

namespace Platform {

// The text "CachePath" under HKEY_LOCAL_MACHINE of this key names the cache folder.
inline constexpr const char16_t* kCacheContentKey =
    u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Cache\\Content";
inline constexpr const char16_t* kCachePathValue = u"CachePath";

// The browser profile's folder: CacheHomeFolder() + "/larkvale/browser-cache".
std::u16string BrowserDataFolder();

// The folder whose sub-folders hold the HTTP cache of a profile kept in
// dataFolder: dataFolder + "/Cache".
std::u16string BrowserHttpCacheFolder(const std::u16string& dataFolder);

}  // namespace Platform
