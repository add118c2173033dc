/*
 * Builds the browser's data folder path below the cache home folder, and the HTTP cache path below
 * that.
 */
#include "Platform/Files/BrowserCacheLocation.h"

#include "Platform/CodePage/CodePage.h"
#include "Platform/Files/HomeFolder.h"

namespace Platform {

std::u16string BrowserDataFolder() {
    return AnsiToWide(CacheHomeFolder() + "/larkvale/browser-cache");
}

std::u16string BrowserHttpCacheFolder(const std::u16string& dataFolder) {
    return dataFolder + u"/Cache";
}

}  // namespace Platform
