#pragma once
// Ctrl-C (the interrupt signal) as a request a program polls for. Once
// caught, the first interrupt is only counted; the second ends the process
// at once with exit code 130, as an uncaught interrupt would. Thread-safe.

#include <cstdint>

namespace Platform {

// Starts counting interrupts instead of ending the process at the first.
void CatchInterrupts();
// Interrupts counted since CatchInterrupts.
std::uint32_t InterruptCount();

}  // namespace Platform
