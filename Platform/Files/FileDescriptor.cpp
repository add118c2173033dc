/*
 * Turns the POSIX descriptor calls into whole-or-failed operations that report through errno. An
 * open passes through the flags, the folder check, the lock and only then the truncation, and a
 * failure after the descriptor exists closes it again. The other calls share nothing but the
 * descriptor and the file position the kernel keeps for it, which reads, writes and seeks move.
 * Opening, writing, truncating and flushing ask the fault point first, so a test's failure comes
 * before any system call.
 */
#include "Platform/Files/FileDescriptor.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "Platform/Files/FaultPoint.h"

namespace Platform {
namespace {

int AccessFlags(OpenAccess access) {
    switch (access) {
        case OpenAccess::eRead:
            return O_RDONLY;
        case OpenAccess::eWrite:
            return O_WRONLY;
        case OpenAccess::eReadWrite:
            return O_RDWR;
    }
    return O_RDONLY;
}

// O_TRUNC is never used: truncation waits for the lock.
int CreationFlags(OpenCreation creation) {
    switch (creation) {
        case OpenCreation::eCreateNew:
            // O_EXCL makes the open fail with EEXIST when the name is taken, so success proves
            // that this call made the file.
            return O_CREAT | O_EXCL;
        case OpenCreation::eCreateAlways:
        case OpenCreation::eOpenAlways:
            // Both get the same flags here; what sets eCreateAlways apart is the cut that
            // Truncates asks for once the lock is held.
            return O_CREAT;
        case OpenCreation::eOpenExisting:
        case OpenCreation::eTruncateExisting:
            return 0;
    }
    return 0;
}

bool Truncates(OpenCreation creation) {
    return creation == OpenCreation::eCreateAlways || creation == OpenCreation::eTruncateExisting;
}

// A file this call created is only ever held for a moment by another opener
// (one that found it before its first write), so its lock is waited for;
// failing there would leave a file behind that its creator never wrote.
bool Lock(int fd, OpenLock lock, OpenCreation creation) {
    int operation = lock == OpenLock::eExclusive ? LOCK_EX : LOCK_SH;
    if (creation != OpenCreation::eCreateNew)
        operation |= LOCK_NB;
    int result;
    do {
        result = flock(fd, operation);
    } while (result != 0 && errno == EINTR);
    // flock reports a lock held elsewhere as EWOULDBLOCK; callers are to see the one code that
    // SharingViolationCode names.
    if (result != 0 && errno == EWOULDBLOCK)
        errno = SharingViolationCode();
    return result == 0;
}

// A failed fstat counts as "not a folder", so the open then goes on to the lock.
bool IsFolder(int fd) {
    struct stat info;
    return fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
}

// Closes fd and keeps the error code that made the open fail.
int FailOpen(int fd, int code) {
    // close may change errno, so the code comes in as a value and is put back afterwards.
    close(fd);
    errno = code;
    return -1;
}

}  // namespace

int SharingViolationCode() {
    return EBUSY;
}

int OpenFile(const std::string& path, OpenAccess access, OpenCreation creation, OpenLock lock) {
    if (FailsOnPurpose(FileOperation::eOpen))
        return -1;
    // O_CLOEXEC is set by the open itself: setting it in a second call would leave a moment in
    // which another thread's fork and exec could inherit the descriptor.
    int flags = AccessFlags(access) | CreationFlags(creation) | O_CLOEXEC;
    int fd;
    do {
        fd = open(path.c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    // The system lets a folder be opened for reading, so that case has to be caught here; opens
    // for writing already fail with EISDIR.
    if (IsFolder(fd))
        return FailOpen(fd, EISDIR);
    if (!Lock(fd, lock, creation))
        return FailOpen(fd, errno);
    if (Truncates(creation) && ftruncate(fd, 0) != 0)
        return FailOpen(fd, errno);
    return fd;
}

void CloseFile(int fd) {
    close(fd);
}

std::int64_t ReadFile(int fd, void* buffer, std::size_t count) {
    char* bytes = static_cast<char*>(buffer);
    std::size_t done = 0;
    // One read may bring less than was asked. With count 100 and 70 bytes left, reads of 60, 10
    // and 0 end the loop and 70 is returned.
    while (done < count) {
        ssize_t got = read(fd, bytes + done, count - done);
        if (got < 0 && errno == EINTR)
            continue;
        // Bytes read before the error are not reported, though the file position has moved past
        // them.
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<std::int64_t>(done);
}

std::int64_t WriteFile(int fd, const void* buffer, std::size_t count) {
    if (FailsOnPurpose(FileOperation::eWrite))
        return -1;
    const char* bytes = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        ssize_t put = write(fd, bytes + done, count - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return -1;
        // Without this a write that takes nothing would repeat forever; it is reported as a full
        // device.
        if (put == 0) {
            errno = ENOSPC;
            return -1;
        }
        done += static_cast<std::size_t>(put);
    }
    return static_cast<std::int64_t>(done);
}

std::uint32_t SeekFile(int fd, std::int32_t distance, SeekOrigin origin) {
    int whence = origin == SeekOrigin::eBegin     ? SEEK_SET
                 : origin == SeekOrigin::eCurrent ? SEEK_CUR
                                                  : SEEK_END;
    // Kept so that a move that went too far can be undone; a descriptor that cannot seek, such as
    // a pipe, already fails here.
    off_t old = lseek(fd, 0, SEEK_CUR);
    if (old < 0)
        return kInvalidSeek;
    off_t position = lseek(fd, static_cast<off_t>(distance), whence);
    // lseek itself refuses a negative position and leaves the old one in place, so there is
    // nothing to undo.
    if (position < 0)
        return kInvalidSeek;
    // From 4294967290, a distance of 4 gives 4294967294 and passes; 5 gives 4294967295, which is
    // kInvalidSeek itself, so the position goes back to 4294967290.
    if (position >= static_cast<off_t>(kInvalidSeek)) {
        lseek(fd, old, SEEK_SET);
        errno = EOVERFLOW;
        return kInvalidSeek;
    }
    return static_cast<std::uint32_t>(position);
}

std::int64_t FilePosition(int fd) {
    return lseek(fd, 0, SEEK_CUR);
}

bool TruncateFile(int fd, std::int64_t length) {
    if (FailsOnPurpose(FileOperation::eSetEndOfFile))
        return false;
    int result;
    do {
        result = ftruncate(fd, static_cast<off_t>(length));
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

bool SyncFile(int fd) {
    if (FailsOnPurpose(FileOperation::eFlush))
        return false;
    return fsync(fd) == 0;
}

std::int64_t FileSize(int fd) {
    struct stat info;
    if (fstat(fd, &info) != 0)
        return -1;
    return info.st_size;
}

bool VersionOfFile(int fd, FileVersion& version) {
    struct stat info;
    if (fstat(fd, &info) != 0)
        return false;
    constexpr std::int64_t kNanoseconds = 1000000000;
    version.device = info.st_dev;
    version.inode = info.st_ino;
    version.size = info.st_size;
    version.modified = info.st_mtim.tv_sec * kNanoseconds + info.st_mtim.tv_nsec;
    // The change time also moves when only the inode changes, such as its mode or links, and a
    // program cannot set it back as it can the modification time.
    version.changed = info.st_ctim.tv_sec * kNanoseconds + info.st_ctim.tv_nsec;
    return true;
}

}  // namespace Platform
