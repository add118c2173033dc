#pragma once
// Whether the process writes to a terminal, and how wide it is. Thread-safe.

#include <cstddef>

namespace Platform {

// Yes when standard output is a terminal.
bool OutputIsTerminal();
// The terminal's width in columns; 80 when it cannot be told.
std::size_t TerminalColumns();

}  // namespace Platform
