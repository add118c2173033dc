/*
 * Turns calls on a Platform descriptor into File operations that report through an ErrorHolder. A
 * negative or false result from the platform becomes a system error with the operation's own
 * message; ReadX and WriteX build on Read and Write and also turn a short count into a fixed
 * error. They tell failure by looking at err after the inner call, so callers pass in an empty
 * holder. A _handle of -1 means closed.
 */
#include "WinLib2/File.h"

#include "Platform/Base/Assert.h"
#include "Platform/Base/SystemError.h"
#include "Platform/Files/FileDescriptor.h"
#include "WinLib2/CoreErrors.h"
#include "WinLib2/Text.h"

namespace Win {

namespace {

constexpr const char16_t* kOpenFailed = u"File::Open: failed to open, create or overwrite a file";
constexpr const char16_t* kReadFailed = u"File::Read: failed to read from a file";
constexpr const char16_t* kWriteFailed = u"File::Write: failed to write to a file";

Platform::OpenAccess PlatformAccess(FileAccess access) {
    switch (access) {
        case FileAccess::eRead:
            return Platform::OpenAccess::eRead;
        case FileAccess::eWrite:
            return Platform::OpenAccess::eWrite;
        case FileAccess::eReadWrite:
            return Platform::OpenAccess::eReadWrite;
    }
    // Reached only by a value outside the enum; it then gets the access that cannot change the
    // file.
    return Platform::OpenAccess::eRead;
}

Platform::OpenCreation PlatformCreation(FileCreation creation) {
    switch (creation) {
        case FileCreation::eCreateNew:
            return Platform::OpenCreation::eCreateNew;
        case FileCreation::eCreateAlways:
            return Platform::OpenCreation::eCreateAlways;
        case FileCreation::eOpenExisting:
            return Platform::OpenCreation::eOpenExisting;
        case FileCreation::eOpenAlways:
            return Platform::OpenCreation::eOpenAlways;
        case FileCreation::eTruncateExisting:
            return Platform::OpenCreation::eTruncateExisting;
    }
    // A value outside the enum falls back to the one choice that neither creates nor truncates.
    return Platform::OpenCreation::eOpenExisting;
}

// Only reading opens that share reading can be open together: an open that
// writes needs others to share writing, which none does.
Platform::OpenLock LockFor(FileAccess access, FileShare share) {
    // Both conditions are needed: eReadWrite with FileShare::eRead still locks exclusively.
    bool sharedReading = access == FileAccess::eRead && share == FileShare::eRead;
    return sharedReading ? Platform::OpenLock::eShared : Platform::OpenLock::eExclusive;
}

std::uint32_t Seek(int handle, std::int32_t distance, Platform::SeekOrigin origin, const char16_t* message,
                   ErrorHolder& err) {
    Assert(handle >= 0);
    std::uint32_t position = Platform::SeekFile(handle, distance, origin);
    if (position == Platform::kInvalidSeek)
        RaiseSystemError(err, message);
    return position;
}

}  // namespace

File::File(const std::u16string& path, FileAccess access, FileCreation creation, FileShare share) {
    Open(path, access, creation, share, _constructionError);
}

void File::Open(const std::u16string& path, FileAccess access, FileCreation creation, FileShare share,
                ErrorHolder& err) {
    // The old file is closed before the new one is tried, so a failed open leaves this File
    // closed, not on its former file.
    Close();
    _handle = Platform::OpenFile(ToNarrow(path), PlatformAccess(access), PlatformCreation(creation),
                                 LockFor(access, share));
    if (_handle < 0)
        RaiseSystemError(err, kOpenFailed);
}

void File::Close() {
    if (_handle < 0)
        return;
    Platform::CloseFile(_handle);
    // Marks the file closed, so that a second Close or the destructor does not close a descriptor
    // number that the system may have given to another file since.
    _handle = -1;
}

std::uint32_t File::Read(void* buffer, std::uint32_t count, ErrorHolder& err) {
    Assert(IsOpen());
    // The 64-bit result keeps a negative failure apart from large counts: 3000000000 bytes would
    // look negative in 32 signed bits.
    std::int64_t got = Platform::ReadFile(_handle, buffer, count);
    if (got < 0) {
        RaiseSystemError(err, kReadFailed);
        return 0;
    }
    return static_cast<std::uint32_t>(got);
}

void File::ReadX(void* buffer, std::uint32_t count, ErrorHolder& err) {
    std::uint32_t got = Read(buffer, count, err);
    if (err)
        return;
    // With 3 bytes left and count 4, Read succeeds with 3 and the error is raised here, without
    // any system text since no system call failed. A count of 0 succeeds even at the end of the
    // file.
    if (got < count)
        RaiseFixedError(err, kReadXFailed);
}

std::uint32_t File::Write(const void* buffer, std::uint32_t count, ErrorHolder& err) {
    Assert(IsOpen());
    std::int64_t put = Platform::WriteFile(_handle, buffer, count);
    if (put < 0) {
        RaiseSystemError(err, kWriteFailed);
        return 0;
    }
    return static_cast<std::uint32_t>(put);
}

void File::WriteX(const void* buffer, std::uint32_t count, ErrorHolder& err) {
    std::uint32_t put = Write(buffer, count, err);
    if (err)
        return;
    // A short write is no failure to Write, which just returns the smaller count; here it is one.
    if (put < count)
        RaiseFixedError(err, kWriteXFailed);
}

void File::Flush(ErrorHolder& err) {
    Assert(IsOpen());
    if (!Platform::SyncFile(_handle))
        RaiseSystemError(err, u"File::Flush: failed to flush file buffers");
}

void File::SetEndOfFile(ErrorHolder& err) {
    Assert(IsOpen());
    std::int64_t position = Platform::FilePosition(_handle);
    // The position is tested first, so a failed query never reaches TruncateFile as a length.
    if (position < 0 || !Platform::TruncateFile(_handle, position))
        RaiseSystemError(err, u"File::SetEndOfFile: failed to set end of file");
}

// The signed distance reaches no further than 2147483647 from the beginning; later positions need
// SetPosCurrent or SetPosEnd.
std::uint32_t File::SetPosBegin(std::int32_t distance, ErrorHolder& err) {
    return Seek(_handle, distance, Platform::SeekOrigin::eBegin,
                u"File::SetPosBegin: failed to set file pointer position", err);
}

std::uint32_t File::SetPosCurrent(std::int32_t distance, ErrorHolder& err) {
    return Seek(_handle, distance, Platform::SeekOrigin::eCurrent,
                u"File::SetPosCurrent: failed to set file pointer position", err);
}

// A negative distance goes back from the end: -4 in a file of 100 bytes gives position 96.
std::uint32_t File::SetPosEnd(std::int32_t distance, ErrorHolder& err) {
    return Seek(_handle, distance, Platform::SeekOrigin::eEnd,
                u"File::SetPosEnd: failed to set file pointer position", err);
}

std::uint32_t File::Size() const {
    Assert(IsOpen());
    std::int64_t size = Platform::FileSize(_handle);
    // A failed query and a size too large both give kInvalidPosition. The largest size reported is
    // 4294967294, as the next value is the marker itself.
    if (size < 0 || size >= static_cast<std::int64_t>(kInvalidPosition))
        return kInvalidPosition;
    return static_cast<std::uint32_t>(size);
}

bool File::Version(Platform::FileVersion& version) const {
    Assert(IsOpen());
    return Platform::VersionOfFile(_handle, version);
}

std::uint32_t File::GetStringCount(std::uint32_t unitSize, ErrorHolder& err) {
    std::uint32_t count = GetLong(err);
    if (err)
        return 0;
    std::int64_t size = Platform::FileSize(_handle);
    std::int64_t position = Platform::FilePosition(_handle);
    // Multiplied in 64 bits, because a corrupt count of 0x80000001 with units of 2 would wrap to 2
    // bytes in 32 bits and pass the check.
    std::uint64_t bytes = std::uint64_t{count} * unitSize;
    // The signed comparisons come first, so the subtraction cannot go negative before its cast. In
    // a file of 10 bytes, 6 are left behind the count: 3 units of 2 fit, 4 do not. The last limit
    // keeps the byte count within what ReadX takes.
    bool fits = size >= 0 && position >= 0 && position <= size &&
                bytes <= static_cast<std::uint64_t>(size - position) && bytes <= 0xFFFFFFFFu;
    // The count includes the terminator, so even an empty string has 1. Refusing 0 also lets the
    // callers look at the last unit without a check of their own.
    if (count == 0 || !fits) {
        RaiseFixedError(err, kReadXFailed);
        return 0;
    }
    return count;
}

}  // namespace Win
