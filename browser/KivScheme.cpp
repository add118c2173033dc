/*
 * Declares the scheme under the same name, "kiv", for which MakeBrowserProfile later installs the
 * handler.
 */
#include "browser/KivScheme.h"

#include <QWebEngineUrlScheme>

void RegisterKivScheme() {
    QWebEngineUrlScheme scheme("kiv");
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(scheme);
}
