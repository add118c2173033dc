#pragma once
// The width of the terminal the process writes to. Thread-safe.

#include <cstddef>

namespace Platform {

// The width of standard output's terminal in columns; 80 when it cannot be told.
std::size_t TerminalColumns();

}  // namespace Platform
