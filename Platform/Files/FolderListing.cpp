/*
 * Walks a folder with readdir, copying each name out because the stream may reuse its entry on the
 * next call.
 */
#include "Platform/Files/FolderListing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace Platform {
namespace {

DIR* Stream(void* folder) {
    return static_cast<DIR*>(folder);
}

bool IsFolderEntry(DIR* folder, const dirent& entry) {
    // The type in the entry saves a stat per name. Links and file systems that give no type need
    // fstatat, which follows links; a dangling link fails there and counts as no folder.
    if (entry.d_type != DT_UNKNOWN && entry.d_type != DT_LNK)
        return entry.d_type == DT_DIR;
    struct stat info;
    return fstatat(dirfd(folder), entry.d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

FolderListing::FolderListing(const std::string& folder) : _folder(opendir(folder.c_str())) {}

FolderListing::~FolderListing() {
    if (_folder)
        closedir(Stream(_folder));
}

bool FolderListing::Next(FolderEntry& entry) {
    if (!_folder)
        return false;
    const dirent* found = readdir(Stream(_folder));
    if (!found)
        return false;
    entry.name = found->d_name;
    entry.isFolder = IsFolderEntry(Stream(_folder), *found);
    return true;
}

}  // namespace Platform
