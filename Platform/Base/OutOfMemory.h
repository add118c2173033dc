#pragma once

// Installs the allocator's last resort: a box "out of memory" (no caption,
// OK) and the end of the current thread with exit code 1. Installed before
// main wherever the code page's conversions or the system errors are linked
// (Platform/CodePage/CodePage.cpp, Platform/Base/SystemError.cpp): a static
// library's file that nothing references would be left out, and these two
// are in every program, library and test that links the core library.
namespace Platform {

void InstallOutOfMemoryHandler();

}  // namespace Platform
