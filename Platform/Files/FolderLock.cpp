/*
 * Locks a folder by holding flock on a descriptor opened for it, so closing that descriptor is
 * what gives the lock up.
 */
#include "Platform/Files/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace Platform {

bool FolderLock::TakeShared(const std::string& folder) {
    return Take(folder, LOCK_SH);
}

bool FolderLock::TryExclusive(const std::string& folder) {
    return Take(folder, LOCK_EX | LOCK_NB);
}

void FolderLock::Release() {
    if (_folder >= 0)
        close(_folder);
    _folder = -1;
}

bool FolderLock::Take(const std::string& folder, int operation) {
    // A lock held before is let go first, even if the new one then fails.
    Release();
    do {
        _folder = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (_folder < 0 && errno == EINTR);
    if (_folder < 0)
        return false;
    int result;
    do {
        result = flock(_folder, operation);
    } while (result != 0 && errno == EINTR);
    // Keeps the rule that _folder is open only while the lock is held.
    if (result != 0)
        Release();
    return result == 0;
}

}  // namespace Platform
