#include "browser/BrowserCache.h"

#include <QDir>

#include "WinLib2/Registry.h"

QString BrowserDataFolder() {
    QString home = qEnvironmentVariable("XDG_CACHE_HOME");
    if (home.isEmpty() || QDir::isRelativePath(home))
        home = QDir::homePath() + QStringLiteral("/.cache");
    return home + QStringLiteral("/larkvale/browser-cache");
}

QString HttpCacheFolder(const QString& dataFolder) {
    return dataFolder + QStringLiteral("/Cache");
}

bool PublishBrowserCacheFolder(const QString& dataFolder) {
    QString folder = HttpCacheFolder(dataFolder);
    if (!QDir().mkpath(folder))
        return false;
    Win::SimpleKey key;
    return key.Create(Win::Registry::kLocalMachine, kCacheContentKey) != Win::KeyCreation::eFailed &&
           key.SetText(kCachePathValue, folder.toStdU16String());
}
