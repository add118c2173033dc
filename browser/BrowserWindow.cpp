/*
 * Puts a web view under a tool bar and keeps the address bar in step with it. Typed text goes
 * through UrlOfAddress to Open, and the view's urlChanged comes back through ShowAddress, which
 * rewrites the bar and emits AddressChanged for listeners outside the window.
 */
#include "browser/BrowserWindow.h"

#include <QDir>
#include <QLineEdit>
#include <QToolBar>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "Platform/Process/ModulePath.h"

BrowserWindow::BrowserWindow(QWebEngineProfile* profile, QWidget* parent)
    : QMainWindow(parent), _view(new QWebEngineView(this)), _address(new QLineEdit(this)) {
    // The page must be set before the tool bar asks for its actions, since pageAction answers for
    // the view's current page.
    _view->setPage(new QWebEnginePage(profile, _view));
    setCentralWidget(_view);

    QToolBar* bar = addToolBar(QStringLiteral("Navigation"));
    bar->setMovable(false);
    bar->addAction(_view->pageAction(QWebEnginePage::Back));
    bar->addAction(_view->pageAction(QWebEnginePage::Forward));
    bar->addAction(_view->pageAction(QWebEnginePage::Reload));
    bar->addWidget(_address);

    connect(_address, &QLineEdit::returnPressed, this, &BrowserWindow::OpenTypedAddress);
    connect(_view, &QWebEngineView::urlChanged, this, &BrowserWindow::ShowAddress);
    connect(_view, &QWebEngineView::titleChanged, this, &QWidget::setWindowTitle);
    resize(kClassicWidth, kClassicHeight);
}

void BrowserWindow::Open(const QUrl& url) {
    _view->setUrl(url);
}

void BrowserWindow::OpenTypedAddress() {
    Open(UrlOfAddress(_address->text()));
}

void BrowserWindow::ShowAddress(const QUrl& url) {
    // Encoded, so that an address copied from here is a valid URL again.
    QString address = url.toString(QUrl::FullyEncoded);
    _address->setText(address);
    // Shows a long address from its start, where setText would leave the cursor at the end.
    _address->setCursorPosition(0);
    emit AddressChanged(address);
}

QUrl UrlOfAddress(const QString& address) {
    QUrl url(address.trimmed());
    // QUrl lowers the scheme's case, so "KIV:index" is taken here too.
    if (url.scheme() == QLatin1String("kiv"))
        return url;
    if (url.scheme() == QLatin1String("file") && QDir::isRelativePath(url.path())) {
        // With the program in /opt/kiv, "file:start/a.html" has the relative path "start/a.html"
        // and becomes /opt/kiv/start/a.html.
        QDir folder(QString::fromStdU16String(Platform::ExecutableFolder()));
        url.setPath(folder.filePath(url.path()));
        return url;
    }
    return QUrl::fromUserInput(address);
}
