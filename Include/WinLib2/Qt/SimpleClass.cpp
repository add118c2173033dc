#include "WinLib2/Window/SimpleClass.h"

#include "WinLib2/Qt/WindowClassRegistry.h"

namespace Win {

void SimpleClass::Register(ErrorHolder& err) {
    auto windowClass = std::make_unique<Platform::WindowClass>();
    windowClass->name = _name;
    windowClass->doubleClicks = _doubleClicks;
    windowClass->background = _background;
    windowClass->factory = std::move(_factory);
    if (Platform::AddWindowClass(windowClass))
        return;
    _factory = std::move(windowClass->factory);
    RaiseFixedError(err, kRegisterClassFailed);
}

bool IsClassRegistered(std::u16string_view name) {
    return Platform::FindWindowClass(name) != nullptr;
}

}  // namespace Win
