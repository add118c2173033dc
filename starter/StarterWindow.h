#pragma once
// The starter's window class and its one window: 240 x 320 at the screen's
// corner, titled "Larkvale". User-interface thread only.

#include "Base/Exception.h"
#include "WinLib2/Window/Controller.h"
#include "WinLib2/Window/Dow.h"

namespace starter {

// Registers the class once per process; on failure err holds the
// registration's error.
void RegisterStarterClass(Win::ErrorHolder& err);
// Makes the window with a controller from factory; on failure err holds
// the maker's error and the result is empty.
Win::Dow CreateStarterWindow(Win::ControllerFactory& factory, Win::ErrorHolder& err);

}  // namespace starter
