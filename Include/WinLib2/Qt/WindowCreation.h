#pragma once
// What both makers do: a framework window of a registered class with the
// controller from a factory, created as the platform creates a window.
// User-interface thread only.

#include <QWidget>
#include <string_view>

#include "WinLib2/Qt/FrameworkWindow.h"
#include "WinLib2/Window/Controller.h"

namespace WinQt {

// Makes the window of windowClass under parent (null: a top window) at
// create.rect with title, a child with identifier create.id and style,
// binds factory's controller and runs its create handler.
// Null when the factory gives no controller (after the "Error" box) or
// the create handler refuses (after OnDestroy); the window is gone then.
FrameworkWindow* CreateFrameworkWindow(const WindowClass& windowClass, QWidget* parent,
                                       Win::ControllerFactory& factory, const Win::CreateData& create,
                                       std::u16string_view title, unsigned style);

}  // namespace WinQt
