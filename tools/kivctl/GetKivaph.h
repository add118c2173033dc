#pragma once
// The kiv: handler that kivctl's get and serve ask: the real libkivaph.so
// of kivctl's own folder, driven through its class factory as a browser
// does. The library must stay loaded while its factory is used.

#include "Base/Exception.h"
#include "Shared/src/Protocol/ProtocolLibrary.h"

namespace kivctl {

// Loads libkivaph.so from the program's folder. On failure err holds
// ProtocolLibrary's error and nothing is loaded.
void LoadKivaph(ProtocolLibrary& library, Win::ErrorHolder& err);

}  // namespace kivctl
