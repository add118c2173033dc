/*
 * Works on names rather than open files: queries, removal, renaming, copying and flushing folder
 * entries. CopyFile is the one that combines the rest, taking its locks through OpenFile and its
 * bytes through ReadFile and WriteFile, then flushing the file before its name. Where cleanup
 * calls could change errno, the code of the real failure is saved around them.
 */
#include "Platform/Files/PathCalls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "Platform/Files/FaultPoint.h"
#include "Platform/Files/FileDescriptor.h"

namespace Platform {
namespace {

// For file systems without RENAME_NOREPLACE: check, then rename.
bool MoveWithoutNoReplace(const std::string& from, const std::string& to) {
    struct stat info;
    // lstat does not follow links, so a dangling link at the target also counts as existing.
    if (lstat(to.c_str(), &info) == 0) {
        errno = EEXIST;
        return false;
    }
    return rename(from.c_str(), to.c_str()) == 0;
}

bool CopyBytes(int source, int target) {
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        std::int64_t got = ReadFile(source, buffer.data(), buffer.size());
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        // Each piece is one eWrite call for the fault count: a 150 KiB file is written in three,
        // of 64, 64 and 22 KiB.
        if (WriteFile(target, buffer.data(), static_cast<std::size_t>(got)) < 0)
            return false;
    }
}

}  // namespace

std::string ContainingFolder(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    // A trailing "/" counts as the last one: "a/b/" gives "a/b".
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool PathExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

bool PathIsFolder(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool PathIsEmptyFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0;
}

bool DeleteFile(const std::string& path) {
    if (FailsOnPurpose(FileOperation::eDelete))
        return false;
    return unlink(path.c_str()) == 0;
}

bool MoveFile(const std::string& from, const std::string& to) {
    if (FailsOnPurpose(FileOperation::eMove))
        return false;
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // These codes can mean that the kernel or file system lacks the flag. EINVAL also comes from
    // moving a folder into itself, which the plain rename then refuses again. Other codes, such as
    // EEXIST, are final.
    if (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)
        return MoveWithoutNoReplace(from, to);
    return false;
}

bool CopyFile(const std::string& from, const std::string& to, CopyTarget target) {
    int source = OpenFile(from, OpenAccess::eRead, OpenCreation::eOpenExisting, OpenLock::eShared);
    if (source < 0)
        return false;
    OpenCreation creation =
        target == CopyTarget::eOverwrite ? OpenCreation::eCreateAlways : OpenCreation::eCreateNew;
    // When both paths name one file, the shared lock on source makes an overwriting open fail
    // here, before anything is cut.
    int copy = OpenFile(to, OpenAccess::eWrite, creation, OpenLock::eExclusive);
    if (copy < 0) {
        int code = errno;
        CloseFile(source);
        errno = code;
        return false;
    }
    // Stops at the first step that fails, so errno still tells which error it was when it is saved
    // below.
    bool copied = CopyBytes(source, copy) && SyncFile(copy) && SyncFolderEntry(to);
    int code = errno;
    CloseFile(source);
    // The name is removed while the exclusive lock is still held, so no other locked opener has
    // the file then. Calling unlink directly keeps this cleanup out of the eDelete count.
    if (!copied)
        unlink(to.c_str());
    CloseFile(copy);
    errno = code;
    return copied;
}

bool SyncFolderEntry(const std::string& path) {
    if (FailsOnPurpose(FileOperation::eFolderSync))
        return false;
    int folder;
    do {
        folder = open(ContainingFolder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (folder < 0 && errno == EINTR);
    if (folder < 0)
        return false;
    // The result and its code are taken before close, which may change errno.
    bool synced = fsync(folder) == 0;
    int code = errno;
    close(folder);
    errno = code;
    return synced;
}

bool CreateFolder(const std::string& path) {
    return mkdir(path.c_str(), 0777) == 0;
}

}  // namespace Platform
