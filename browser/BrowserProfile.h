#pragma once
// The engine profile of the browser: a named profile on disk whose cache and
// persistent storage both live in one folder, with the kiv: scheme answered
// by a handler. Used on the user-interface thread.

#include <QString>

class QObject;
class QWebEngineProfile;
class QWebEngineUrlSchemeHandler;

// A new profile owned by parent. handler must outlive it; folder is where
// the engine keeps its files.
QWebEngineProfile* MakeBrowserProfile(const QString& folder, QWebEngineUrlSchemeHandler* handler,
                                      QObject* parent);
