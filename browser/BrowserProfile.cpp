/*
 * Builds the engine's profile with one folder for cache and storage; the folder must be the one
 * given to PublishBrowserCacheFolder, or the published path misses the real cache.
 */
#include "browser/BrowserProfile.h"

#include <QWebEngineProfile>

QWebEngineProfile* MakeBrowserProfile(const QString& folder, QWebEngineUrlSchemeHandler* handler,
                                      QObject* parent) {
    auto* profile = new QWebEngineProfile(QStringLiteral("larkvale"), parent);
    profile->setCachePath(folder);
    profile->setPersistentStoragePath(folder);
    profile->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
    // The profile does not take ownership of the handler.
    profile->installUrlSchemeHandler("kiv", handler);
    return profile;
}
