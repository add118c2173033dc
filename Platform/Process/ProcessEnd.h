#pragma once
// Ending the process or the calling thread.

namespace Platform {

// Ends the process at once, without running destructors.
[[noreturn]] void EndProcessNow(int exitCode);
// Ends the calling thread with exitCode; on the process's first thread it
// ends the process at once with exitCode.
[[noreturn]] void EndCurrentThread(int exitCode);

}  // namespace Platform
