#pragma once
// Registers the window classes of the channel list: "PrettyScrollBar",
// then "TableView" (double clicks, no background). Once per process, on
// the user-interface thread, before the list is made. On failure err holds
// "SimpleClass::Register: failed to register a window class".

#include "Base/Exception.h"

void RegisterListClasses(Win::ErrorHolder& err);
