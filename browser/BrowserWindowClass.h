#pragma once
// The browser window's class "IExplore", held while the window lives, so
// that other processes find the browser and post to it: WM_CLOSE closes the
// window, kOpenAddressMessage opens the address that a later start of the
// browser left in "Open Address" (window messages carry only numbers). Owns
// its receiver; lives and dispatches on the user-interface thread.

#include <QObject>
#include <QString>

#include "Platform/WindowMessages/WindowClassReceiver.h"

class BrowserWindow;
class QSocketNotifier;

inline constexpr std::uint32_t kCloseMessage = 0x0010;
inline constexpr std::uint32_t kOpenAddressMessage = 0x0401;
inline constexpr const char16_t* kOpenAddressValue = u"Open Address";

class BrowserWindowClass : public QObject {
    Q_OBJECT
public:
    BrowserWindowClass() = default;

    // Claims the class for this process. On failure err holds
    // WindowClassReceiver::Open's error (kWindowClassTaken when another
    // browser holds it).
    void Claim(Win::ErrorHolder& err);
    // The window that the messages are for from now on; it must outlive
    // this object. Messages that come before are dropped.
    void Serve(BrowserWindow* window) { _window = window; }

private:
    void Deliver(const Platform::WindowMessage& message);

    BrowserWindow* _window = nullptr;
    Platform::WindowClassReceiver _receiver;
    QSocketNotifier* _notifier = nullptr;
};

// Gives address to the browser that holds the class: yes when it was told.
bool HandOverToRunningBrowser(const QString& address);
