#pragma once
// The receiving half of window messages between processes: a program claims
// a window class name for as long as the receiver is open, and every message
// that a process of the same user posts to that class reaches its handler.
// While it is open, FindWindowByClass answers yes for the class in every
// process of the user. A socket file left by a dead process is replaced.
// The receiver owns its socket and lock file descriptors; it is used by one
// thread at a time (the one that dispatches), and the handler runs on it.

#include <functional>
#include <string>
#include <string_view>

#include "Base/Exception.h"
#include "Platform/Base/PlatformErrors.h"
#include "Platform/WindowMessages/WindowMessage.h"

namespace Platform {

class WindowClassReceiver {
public:
    using Handler = std::function<void(const WindowMessage&)>;
    // Most messages that one dispatch delivers, so that a flood of posts
    // cannot hold the dispatching thread; the rest wait for the next one.
    static constexpr int kMostPerDispatch = 64;

    WindowClassReceiver() = default;
    ~WindowClassReceiver() { Close(); }
    WindowClassReceiver(const WindowClassReceiver&) = delete;
    WindowClassReceiver& operator=(const WindowClassReceiver&) = delete;

    // Closes any earlier claim, then claims className for this receiver.
    // On failure err holds kWindowClassTaken when a live receiver (in this
    // or another process) holds the class, MessageFolder's or
    // ClassSocketPath's error, or "WindowClassReceiver::Open: failed to
    // create the window class socket" with the system's text; the receiver
    // stays closed.
    void Open(std::u16string_view className, Handler handler, Win::ErrorHolder& err);
    // Gives the class up: removes the socket file and closes everything.
    void Close();
    bool IsOpen() const { return _socket >= 0; }

    // Readable when messages wait (for a poll loop or a socket notifier);
    // -1 when closed. Stays owned by the receiver.
    int Descriptor() const { return _socket; }
    // Delivers the waiting messages in the order they came, without
    // waiting; answers how many were delivered. Malformed datagrams and
    // those of other users are dropped.
    int DispatchWaiting();
    // Waits at most timeoutMilliseconds (negative: without a bound) for a
    // message, then delivers as DispatchWaiting does.
    int WaitAndDispatch(int timeoutMilliseconds);

private:
    bool ReceiveOne(WindowMessage& message);

    int _socket = -1;
    int _lock = -1;
    std::string _socketPath;
    Handler _handler;
};

}  // namespace Platform
