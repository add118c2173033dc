#pragma once
// The browser's cache as Kiv sees it: a folder whose sub-folders hold the
// cached files. Its size is the sum of the files lying directly inside each
// sub-folder; clearing deletes those files and then removes each
// sub-folder, keeping the files that lie directly in the cache folder.
// Nothing outside the cache folder is touched: links below it are never
// followed (a link counts no bytes, and clearing removes the link itself). Thread-safe as far as the registry
// and the environment are.

#include <cstdint>
#include <string>

// The text "CachePath" under HKEY_LOCAL_MACHINE and the browser's cache
// content key (Platform/Files/BrowserCacheLocation.h); when that is missing or
// empty, the browser's own HTTP cache folder when it exists; otherwise ""
// (there is no cache folder).
std::u16string BrowserCacheFolder();

// 0 for "" or a folder that cannot be read.
std::uint64_t BrowserCacheSize(const std::u16string& folder);

// Does nothing for "" or a folder that cannot be read. What cannot be
// deleted (a sub-folder that holds folders of its own) stays, silently.
void ClearBrowserCache(const std::u16string& folder);
