/*
 * Takes the database path from the environment or the config home and cuts off its last component
 * to get the folder, so both follow the same setting.
 */
#include "Platform/Registry/RegistryLocation.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "Platform/Files/HomeFolder.h"

namespace Platform {
namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool IsFolder(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string RegistryDatabasePath() {
    std::string path = Environment("LARKVALE_REGISTRY");
    if (!path.empty())
        return path;
    return ConfigHomeFolder() + "/larkvale/registry.sqlite3";
}

std::string RegistryFolder() {
    std::string path = RegistryDatabasePath();
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool EnsureRegistryFolder() {
    std::string folder = RegistryFolder();
    if (IsFolder(folder))
        return true;
    // For "/a/b" the parts are "/a" and then "/a/b": the search starts at 1 to skip a leading
    // slash, and npos makes substr return the whole folder last.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        std::string part = folder.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            break;
    }
    // EEXIST also arises for a plain file of that name, so the result is checked again.
    return IsFolder(folder);
}

}  // namespace Platform
