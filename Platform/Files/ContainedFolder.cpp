/*
 * Works on a folder through its open descriptor, so entries are listed, opened and removed by name
 * relative to that folder even if its path is renamed meanwhile. A descriptor of -1 means closed,
 * and operations then give an empty or false result.
 */
#include "Platform/Files/ContainedFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {
namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

bool IsDotName(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

EntryKind KindOf(mode_t mode) {
    if (S_ISREG(mode))
        return EntryKind::eFile;
    return S_ISDIR(mode) ? EntryKind::eFolder : EntryKind::eOther;
}

}  // namespace

ContainedFolder::ContainedFolder(const std::string& path) : _fd(open(path.c_str(), kFolderFlags)) {}

ContainedFolder& ContainedFolder::operator=(ContainedFolder&& other) noexcept {
    if (this != &other) {
        // The descriptor held so far is closed first or it would leak; other is then marked closed
        // so that its descriptor is not closed twice.
        Close();
        _fd = other._fd;
        other._fd = -1;
    }
    return *this;
}

void ContainedFolder::Close() {
    if (_fd >= 0)
        close(_fd);
    _fd = -1;
}

ContainedFolder ContainedFolder::Sub(const std::string& name) const {
    if (_fd < 0 || name.find('/') != std::string::npos)
        return ContainedFolder();
    // O_NOFOLLOW covers only the last part of a path, which is why names with a slash are refused
    // above.
    return ContainedFolder(openat(_fd, name.c_str(), kFolderFlags | O_NOFOLLOW));
}

std::vector<ContainedEntry> ContainedFolder::Entries() const {
    std::vector<ContainedEntry> entries;
    if (_fd < 0)
        return entries;
    // The stream takes a descriptor of its own, so this one stays open.
    int listed = openat(_fd, ".", kFolderFlags);
    DIR* stream = listed >= 0 ? fdopendir(listed) : nullptr;
    if (!stream) {
        // fdopendir owns listed only on success, when closedir closes it; after a failure it must
        // be closed here.
        if (listed >= 0)
            close(listed);
        return entries;
    }
    while (dirent* entry = readdir(stream)) {
        struct stat info;
        // An entry removed since readdir fails here and is skipped.
        if (IsDotName(entry->d_name) || fstatat(_fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        entries.push_back({entry->d_name, KindOf(info.st_mode),
                           S_ISREG(info.st_mode) ? static_cast<std::uint64_t>(info.st_size) : 0});
    }
    closedir(stream);
    return entries;
}

bool ContainedFolder::RemoveFile(const std::string& name) const {
    // Without AT_REMOVEDIR, unlinkat refuses folders.
    return _fd >= 0 && name.find('/') == std::string::npos && unlinkat(_fd, name.c_str(), 0) == 0;
}

bool ContainedFolder::RemoveFolder(const std::string& name) const {
    return _fd >= 0 && name.find('/') == std::string::npos && !IsDotName(name.c_str()) &&
           unlinkat(_fd, name.c_str(), AT_REMOVEDIR) == 0;
}

}  // namespace Platform
