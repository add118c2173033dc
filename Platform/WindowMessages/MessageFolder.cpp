/*
 * Chooses the message folder's path, creates it on request and gives it out after a check of type,
 * owner and mode. A folder just made and one found in place go through the same check.
 */
#include "Platform/WindowMessages/MessageFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "Platform/Base/SystemError.h"

namespace Platform {
namespace {

std::string FolderPath() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // An empty or relative value counts as unset.
    if (runtime != nullptr && runtime[0] == '/')
        return std::string(runtime) + "/larkvale";
    return "/tmp/larkvale-" + std::to_string(geteuid());
}

bool IsPrivateFolder(const std::string& path) {
    struct stat info {};
    // lstat does not follow a symbolic link, so a link fails the folder test even when its target
    // would pass.
    if (lstat(path.c_str(), &info) != 0)
        return false;
    // The mask covers the set-id and sticky bits too: 01700 is refused just as 0755 is.
    return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 07777) == 0700;
}

}  // namespace

std::string MessageFolder(FolderUse use, Win::ErrorHolder& err) {
    std::string path = FolderPath();
    if (use == FolderUse::eCreate) {
        if (mkdir(path.c_str(), 0700) == 0) {
            // The creation mask may have taken bits away.
            chmod(path.c_str(), 0700);
        } else if (errno != EEXIST) {
            RaiseSystemError(err, u"WindowMessages::Folder: failed to create the message folder");
            return {};
        }
    }
    if (!IsPrivateFolder(path)) {
        Win::RaiseFixedError(err, kMessageFolderNotPrivate);
        return {};
    }
    return path;
}

}  // namespace Platform
