/*
 * Lets one running browser take addresses from later starts. The receiver's descriptor wakes a
 * socket notifier in Qt's event loop, which dispatches waiting messages to Deliver. The address
 * itself travels through a registry value under the current user: HandOverToRunningBrowser writes
 * it, and Deliver reads it when the message comes.
 */
#include "browser/BrowserWindowClass.h"

#include <QSocketNotifier>

#include "Platform/WindowMessages/PostMessage.h"
#include "Shared/src/Protocol/BrowserAddress.h"
#include "WinLib2/Registry.h"
#include "browser/BrowserWindow.h"

void BrowserWindowClass::Claim(Win::ErrorHolder& err) {
    _receiver.Open(
        kBrowserWindowClass, [this](const Platform::WindowMessage& message) { Deliver(message); }, err);
    if (err)
        return;
    // A repeated successful claim replaces the notifier, so that no two of them watch for the
    // receiver.
    delete _notifier;
    _notifier = new QSocketNotifier(_receiver.Descriptor(), QSocketNotifier::Read, this);
    connect(_notifier, &QSocketNotifier::activated, this, [this] { _receiver.DispatchWaiting(); });
}

void BrowserWindowClass::Deliver(const Platform::WindowMessage& message) {
    if (!_window)
        return;
    if (message.message == kCloseMessage) {
        _window->close();
        return;
    }
    if (message.message != kOpenAddressMessage)
        return;
    Win::SimpleKey key;
    std::u16string address;
    // A missing key or value leaves the window as it is, without raising it.
    if (key.Open(Win::Registry::kCurrentUser, kBrowserKey) && key.QueryText(kOpenAddressValue, address)) {
        _window->Open(UrlOfAddress(QString::fromStdU16String(address)));
        _window->raise();
        _window->activateWindow();
    }
}

bool HandOverToRunningBrowser(const QString& address) {
    Win::SimpleKey key;
    if (key.Create(Win::Registry::kCurrentUser, kBrowserKey) == Win::KeyCreation::eFailed ||
        !key.SetText(kOpenAddressValue, address.toStdU16String()))
        return false;
    Win::ErrorHolder err;
    // Posted only after the address is stored, as the receiver reads the value as soon as it
    // handles the message.
    Platform::PostMessageToClass(kBrowserWindowClass, {kOpenAddressMessage, 0, 0}, err);
    return !err;
}
