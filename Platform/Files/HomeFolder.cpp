/*
 * Finds the user's folders from the environment, falling back on paths below the home folder,
 * which itself falls back on the password database.
 */
#include "Platform/Files/HomeFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace Platform {

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset.
    if (home && *home)
        return home;
    std::vector<char> buffer(16384);
    passwd entry;
    passwd* found = nullptr;
    // The call returns 0 even when the user has no entry, so found must be checked too. pw_dir
    // points into buffer and is copied into the returned string before buffer goes.
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return "";
}

// Relative base folders are ignored, as the XDG rules ask.
std::string ConfigHomeFolder() {
    // The test for "/" also turns away an empty value, whose first character is the terminating
    // zero.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/')
        return config;
    return HomeFolder() + "/.config";
}

std::string DataHomeFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/')
        return data;
    return HomeFolder() + "/.local/share";
}

std::string CacheHomeFolder() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache && cache[0] == '/')
        return cache;
    return HomeFolder() + "/.cache";
}

std::string DocumentsFolder() {
    const char* documents = std::getenv("XDG_DOCUMENTS_DIR");
    if (documents && documents[0] == '/')
        return documents;
    return HomeFolder() + "/Documents";
}

}  // namespace Platform
