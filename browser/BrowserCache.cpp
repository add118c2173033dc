/*
 * Turns the platform's cache paths into Qt strings and publishes the cache folder in the registry,
 * creating it first so that the recorded path exists.
 */
#include "browser/BrowserCache.h"

#include <QDir>

#include "WinLib2/Registry.h"

QString BrowserDataFolder() {
    return QString::fromStdU16String(Platform::BrowserDataFolder());
}

QString HttpCacheFolder(const QString& dataFolder) {
    return QString::fromStdU16String(Platform::BrowserHttpCacheFolder(dataFolder.toStdU16String()));
}

bool PublishBrowserCacheFolder(const QString& dataFolder) {
    QString folder = HttpCacheFolder(dataFolder);
    // mkpath also succeeds when the folder is already there, so only a real failure ends here,
    // before the registry is touched.
    if (!QDir().mkpath(folder))
        return false;
    Win::SimpleKey key;
    return key.Create(Win::Registry::kLocalMachine, kCacheContentKey) != Win::KeyCreation::eFailed &&
           key.SetText(kCachePathValue, folder.toStdU16String());
}
