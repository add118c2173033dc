#pragma once
// Consistency checks of programming invariants, present in every build.
// A failed check shows "%s:%d assertion failure:\n%s" (file, line, condition)
// in a message box without owner and caption, with Retry and Cancel, and
// then ends the process at once with a non-zero exit code.

#define Assert(condition) \
    ((condition) ? static_cast<void>(0) : ::Platform::AssertionFailed(__FILE__, __LINE__, #condition))

namespace Platform {

// The exit code of a process ended by a failed consistency check.
inline constexpr int kAssertionExitCode = 3;

[[noreturn]] void AssertionFailed(const char* file, int line, const char* condition);

}  // namespace Platform
