/*
 * Registers a window class by copying the settings into a registry record, and looks classes up
 * there by name.
 */
#include "WinLib2/Window/SimpleClass.h"

#include "WinLib2/Qt/WindowClassRegistry.h"

namespace Win {

void SimpleClass::Register(ErrorHolder& err) {
    auto windowClass = std::make_unique<WinQt::WindowClass>();
    windowClass->name = _name;
    windowClass->doubleClicks = _doubleClicks;
    windowClass->background = _background;
    windowClass->factory = std::move(_factory);
    if (WinQt::AddWindowClass(windowClass))
        return;
    // The factory was moved into the refused record; taking it back leaves this object as it was
    // before the attempt.
    _factory = std::move(windowClass->factory);
    RaiseFixedError(err, kRegisterClassFailed);
}

bool IsClassRegistered(std::u16string_view name) {
    return WinQt::FindWindowClass(name) != nullptr;
}

}  // namespace Win
