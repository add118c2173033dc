#pragma once
// Whether the browser engine's sandbox can start for this process. Where it
// cannot, the engine ends the program at its first page with a complaint
// among its log lines; kivbrowser asks first and says how to run it.

#include <string>

// Empty when the sandbox is turned off (--no-sandbox among the arguments or
// in QTWEBENGINE_CHROMIUM_FLAGS, or QTWEBENGINE_DISABLE_SANDBOX set) or can
// start; else the sentence that tells the user why it cannot and how to run
// kivbrowser.
std::string SandboxRefusal(int argc, char** argv);

// Hands a --no-sandbox among the arguments on to the engine, which takes
// its own switches from QTWEBENGINE_CHROMIUM_FLAGS, for this process and
// the engine's helpers. Call before the application is made.
void PassSandboxArgument(int argc, char** argv);
