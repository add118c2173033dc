#pragma once
// The window classes registered in this process. Entries are never removed,
// so a window may keep a pointer to its class for its life. Lookups are
// thread-safe; factories are used on the user-interface thread only.

#include <memory>
#include <string>
#include <string_view>

#include "WinLib2/Window/Controller.h"

namespace WinQt {

struct WindowClass {
    std::u16string name;
    bool doubleClicks = false;
    bool background = true;
    std::unique_ptr<Win::ControllerFactory> factory;  // null for top-level classes
};

// Takes windowClass into the registry; no, leaving it with the caller, for
// an empty name or one that is registered already (letter case ignored).
bool AddWindowClass(std::unique_ptr<WindowClass>& windowClass);
// The class of that name, letter case ignored, or null.
const WindowClass* FindWindowClass(std::u16string_view name);

}  // namespace WinQt
