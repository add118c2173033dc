#pragma once
// A window class: its name, whether it gets double clicks, whether its
// background is erased in the window colour, and, for control classes, the
// factory of the controller that every window of the class gets. Classes
// are registered once per process on the user-interface thread.

#include <memory>
#include <string>
#include <string_view>

#include "Base/Exception.h"
#include "WinLib2/Window/Controller.h"

namespace Win {

inline constexpr FixedException kRegisterClassFailed{u"SimpleClass::Register: failed to register a window class"};

class SimpleClass {
public:
    explicit SimpleClass(std::u16string_view name) : _name(name) {}

    void SetDblClks() { _doubleClicks = true; }
    void SetNoBackground() { _background = false; }
    // The factory of every window of this class that a UserControlMaker
    // makes; the registry of classes owns it from Register on.
    void SetControllerFactory(std::unique_ptr<ControllerFactory> factory) { _factory = std::move(factory); }

    // On failure (an empty name, or a class of that name already
    // registered) err holds kRegisterClassFailed.
    void Register(ErrorHolder& err);

    const std::u16string& Name() const { return _name; }
    bool HasDblClks() const { return _doubleClicks; }
    bool HasBackground() const { return _background; }

private:
    std::u16string _name;
    bool _doubleClicks = false;
    bool _background = true;
    std::unique_ptr<ControllerFactory> _factory;
};

// Whether a class of that name is registered (letter case ignored).
bool IsClassRegistered(std::u16string_view name);

}  // namespace Win
