#pragma once
// The browser's one window: back, forward, reload, an address bar and the
// page, in the handheld's size (a 240 x 320 client area) to begin with.
// Owned by whoever makes it; used on the user-interface thread.

#include <QMainWindow>
#include <QUrl>

class QLineEdit;
class QWebEngineProfile;
class QWebEngineView;

class BrowserWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kClassicWidth = 240;
    static constexpr int kClassicHeight = 320;

    // profile must outlive the window.
    explicit BrowserWindow(QWebEngineProfile* profile, QWidget* parent = nullptr);

    void Open(const QUrl& url);
    QWebEngineView* View() const { return _view; }
    QLineEdit* AddressBar() const { return _address; }

signals:
    // The page's address changed (a navigation, a redirection, back or forward).
    void AddressChanged(const QString& address);

private:
    void OpenTypedAddress();
    void ShowAddress(const QUrl& url);

    QWebEngineView* _view;
    QLineEdit* _address;
};

// The URL for a typed or given address: a kiv: address is taken as it is, a
// relative "file:" address is found in the program's own folder, and other
// texts are completed as an address bar does ("site.test" is http://site.test).
QUrl UrlOfAddress(const QString& address);
