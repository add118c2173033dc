#pragma once
// The main window's menu bar: the "Menu" pop-up (menu 117) with every
// command of the program, and the six tool buttons with their pictures
// from the tool strip (bitmap 116).

#include <vector>

#include "WinLib2/Window/MenuBar.h"

// The tool strip's resource and its picture count.
inline constexpr int kToolStripBitmap = 116;
inline constexpr int kToolStripImages = 6;

// The "Menu" pop-up's position among the bar's buttons, and the position
// of "Clear PIE cache" among the pop-up's items.
inline constexpr int kMenuButtonIndex = 0;
inline constexpr int kClearCacheItemIndex = 11;

std::vector<Win::MenuBarButton> MainMenuBarButtons();
