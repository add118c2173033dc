#pragma once
// Calls on open file descriptors. Every failure returns -1 or false with
// the calling thread's last error code set (Platform::LastErrorCode).
// Descriptors are owned by the caller, who closes them; they are never
// inherited by child processes. The calls are thread-safe. Tests can make
// open, write, truncate and sync fail on purpose (FaultInjection.h).

#include <cstddef>
#include <cstdint>
#include <string>

namespace Platform {

enum class OpenAccess { eRead, eWrite, eReadWrite };
enum class OpenCreation { eCreateNew, eCreateAlways, eOpenExisting, eOpenAlways, eTruncateExisting };
// The advisory lock taken on the new descriptor: an exclusive lock keeps out
// every other locked open, in this process and in others; shared locks
// keep out only exclusive ones.
enum class OpenLock { eExclusive, eShared };
enum class SeekOrigin { eBegin, eCurrent, eEnd };

// Sharing violations are reported with this error code.
int SharingViolationCode();

// Opens path (file system bytes) and takes the lock without waiting. A
// truncating creation cuts the file only after the lock is held, so a
// failed open never changes an existing file. Folders cannot be opened.
// Returns the descriptor, or -1.
int OpenFile(const std::string& path, OpenAccess access, OpenCreation creation, OpenLock lock);
void CloseFile(int fd);

// Reads until count bytes are in or the end of the file; returns the number read or -1.
std::int64_t ReadFile(int fd, void* buffer, std::size_t count);
// Writes all count bytes; returns count, or -1 (some bytes may be written).
std::int64_t WriteFile(int fd, const void* buffer, std::size_t count);
inline constexpr std::uint32_t kInvalidSeek = 0xFFFFFFFF;
// Moves the file position by distance as the original platform's 32-bit
// call does: a new position that is negative or not below kInvalidSeek
// fails and leaves the position where it was. Returns the new position
// from the beginning, or kInvalidSeek.
std::uint32_t SeekFile(int fd, std::int32_t distance, SeekOrigin origin);
// The position from the beginning, 64-bit, or -1.
std::int64_t FilePosition(int fd);
// Cuts or extends the file to length bytes.
bool TruncateFile(int fd, std::int64_t length);
// Flushes the file's data to the device.
bool SyncFile(int fd);
// The file's size in bytes, or -1.
std::int64_t FileSize(int fd);

// What tells one version of a file from another: which file it is (device
// and inode), its size and the times of its last change, to the nanosecond.
struct FileVersion {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = -1;
    std::int64_t modified = 0;
    std::int64_t changed = 0;
    bool operator==(const FileVersion&) const = default;
};
// false when the file cannot be examined.
bool VersionOfFile(int fd, FileVersion& version);

}  // namespace Platform
