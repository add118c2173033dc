#pragma once
// Ending the process or the calling thread.

namespace Platform {

// Ends the process at once, without running destructors.
[[noreturn]] void EndProcessNow(int exitCode);
// Ends the calling thread with exitCode (the process when it is the only one).
[[noreturn]] void EndCurrentThread(int exitCode);

}  // namespace Platform
