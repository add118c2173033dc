#pragma once
// The process's terminal: whether a standard stream is one, and reading a
// secret line from standard input without echo.

#include <string>

namespace Platform {

enum class StandardStream { eInput = 0, eOutput = 1, eError = 2 };

bool IsTerminal(StandardStream stream);

// Reads one line from standard input without its line end; when standard
// input is a terminal the typed characters are not echoed. False at the
// end of input with nothing read.
bool ReadSecretLine(std::string& line);

}  // namespace Platform
