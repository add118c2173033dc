#pragma once
// Win::Dow wraps the handle of a window: a framework window, a dialog or a
// control in a dialog. It does not own the window; a handle whose window
// was destroyed must not be used. Every call runs on the user-interface
// thread, except Post, which any thread may call.

#include <cstdint>
#include <string>
#include <string_view>

#include "Base/Exception.h"
#include "WinLib2/Window/Geometry.h"

namespace Win {

class WindowRep;  // the window system's own window object
using WindowHandle = WindowRep*;

class NotificationHandler;

inline constexpr FixedException kNoDialogItem{u"Win::Dow::Init: failed to get a dialog item"};

class Dow {
public:
    Dow() = default;
    Dow(WindowHandle handle) : _handle(handle) {}

    // Takes the control with identifier id of dialog; on failure err holds
    // kNoDialogItem and this stays empty.
    void Init(Dow dialog, int id, ErrorHolder& err);

    WindowHandle Handle() const { return _handle; }
    explicit operator bool() const { return _handle != nullptr; }
    friend bool operator==(const Dow&, const Dow&) = default;

    // The control identifier given when it was made (0 for a top window).
    int Id() const;
    Dow Parent() const;
    // The child with identifier id, or an empty Dow.
    Dow Child(int id) const;

    void Show();
    void Hide();
    bool IsVisible() const;
    void Enable(bool enabled);
    bool IsEnabled() const;
    void SetFocus();
    bool HasFocus() const;
    // Brings a top window to the front and activates it.
    void SetForeground();
    // Whether the window's top window is the active one.
    bool IsForeground() const;
    void Minimize();
    bool IsMinimized() const;
    void Destroy();

    // Position and size relative to the parent's client area (the screen
    // for a top window).
    void Move(const Rect& rect);
    Rect WindowRect() const;
    Rect ClientRect() const;
    Point ClientToScreen(Point p) const;
    Point ScreenToClient(Point p) const;

    void SetText(std::u16string_view text);
    std::u16string Text() const;

    // Marks the whole client area for painting: OnPaint runs soon.
    void Invalidate();
    // Paints what is marked now instead of soon.
    void Update();

    // Queues message for this window's controller; any thread.
    void Post(unsigned message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0) const;

    // A repeating timer: OnTimer(id) every milliseconds until killed.
    void SetTimer(int id, int milliseconds);
    void KillTimer(int id);
    // Pen messages go to this window until released, wherever the pen is.
    void CaptureMouse();
    void ReleaseMouse();

    // The handler object kept in the window's user data (not owned).
    void SetNotificationHandler(NotificationHandler* handler);
    NotificationHandler* GetNotificationHandler() const;

private:
    WindowHandle _handle = nullptr;
};

}  // namespace Win
