#pragma once

// Installs the allocator's last resort: a box "out of memory" (no caption,
// OK) and the end of the current thread with exit code 1. Done at start-up
// by every program that links the core library.
void InstallOutOfMemoryHandler();
