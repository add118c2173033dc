#pragma once
// Where the browser keeps its files, and where it tells Kiv to find its
// cache: the text "CachePath" under HKEY_LOCAL_MACHINE
// SOFTWARE\Microsoft\Windows\CurrentVersion\Internet Settings\Cache\Content.
// Kiv measures and clears the files lying directly inside the sub-folders of
// that folder; the engine keeps its HTTP cache in "Cache/Cache_Data" below
// the profile's folder, so the published folder is "Cache", and the
// profile's storage (cookies, history) beside it is left alone. Used on the
// user-interface thread.

#include <QString>

#include "Platform/Files/BrowserCacheLocation.h"

using Platform::kCacheContentKey;
using Platform::kCachePathValue;

// The profile's folder for its cache and its storage:
// $XDG_CACHE_HOME/larkvale/browser-cache, ~/.cache for a missing or
// relative XDG_CACHE_HOME.
QString BrowserDataFolder();

// The folder whose sub-folders hold the HTTP cache of a profile kept in dataFolder.
QString HttpCacheFolder(const QString& dataFolder);

// Creates the HTTP cache folder of dataFolder when missing and records it
// as "CachePath"; no when either failed.
bool PublishBrowserCacheFolder(const QString& dataFolder);
