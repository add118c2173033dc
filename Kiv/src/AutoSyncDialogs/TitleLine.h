#pragma once
// The line that every profile dialog paints under its title control: one
// pixel, from the title's left to its right edge, one pixel below its
// bottom. User-interface thread only.

#include "WinLib2/Window/Dow.h"

// Paints it in the dialog's OnPaint; a failure to paint is dropped.
void PaintTitleLine(Win::Dow dialog);
