#pragma once
// The window system of a process and its message loop. One WindowSystem
// is made on the main thread before any window and lives until the loop
// has ended.

#include "Base/Exception.h"
#include "WinLib2/Window/Dow.h"

namespace Win {

inline constexpr FixedException kPumpFailed{u"MsgLoop::Pump: failed to retrieve a windows message"};

class WindowSystemRep;

class WindowSystem {
public:
    // argc and argv must outlive the object.
    WindowSystem(int& argc, char** argv);
    ~WindowSystem();
    WindowSystem(const WindowSystem&) = delete;
    WindowSystem& operator=(const WindowSystem&) = delete;

    // The work area of the handheld's 240 x 320 screen (less its 26-pixel
    // task bar, so 240 x 294) at the top-left corner of the desktop's
    // available area: the size that Kiv's window starts with.
    static Rect WorkArea();

private:
    WindowSystemRep* _rep;
};

class MsgLoop {
public:
    explicit MsgLoop(Dow window = Dow()) : _window(window) {}
    // Runs until PostQuitMessage; answers its code. On failure err holds
    // kPumpFailed and the answer is -1.
    int Pump(ErrorHolder& err);

private:
    Dow _window;
};

// Ends the running loop with code once the current message is handled.
void PostQuitMessage(int code);
// Handles every message that waits now, then returns (tests and busy work).
void ProcessPendingMessages();

}  // namespace Win
