#pragma once
// The window classes of the chooser's own windows: "KivSyncChooser", whose
// windows get a ChooserPanel, and "KivPictureButton", whose windows get a
// PictureButton. Registered once per process, on the user-interface thread.

#include "Base/Exception.h"

inline constexpr char16_t kChooserPanelClass[] = u"KivSyncChooser";
inline constexpr char16_t kPictureButtonClass[] = u"KivPictureButton";

// Registers both classes unless they are; on failure err holds
// "SimpleClass::Register: failed to register a window class".
void RegisterChooserClasses(Win::ErrorHolder& err);
