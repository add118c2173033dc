#pragma once
// Where the platform file calls ask whether a test wants them to fail (see
// FaultInjection.h, which only tests include). While no fault is set the
// question costs one relaxed atomic load. Thread-safe.

#include <atomic>

namespace Platform {

// The file calls that a test can make fail, by kind (eMove: renames;
// eFolderSync: flushing a folder's entries to the device).
enum class FileOperation { eOpen, eWrite, eFlush, eSetEndOfFile, eMove, eDelete, eFolderSync };
inline constexpr int kFileOperationCount = 7;

// Whether any fault is set or calls are counted; changed only by FaultInjection.h's calls.
extern std::atomic<bool> gFileFaultSet;

// Counts one call of operation (against its fault, and in the count of
// calls when one is kept); true when this is a call to fail, with the
// fault's code as the last error code.
bool CountFileFault(FileOperation operation);

// True when the calling file call must fail now, without doing anything,
// with the last error code set.
inline bool FailsOnPurpose(FileOperation operation) {
    return gFileFaultSet.load(std::memory_order_relaxed) && CountFileFault(operation);
}

}  // namespace Platform
