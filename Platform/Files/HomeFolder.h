#pragma once
// The user's home folder and the XDG base folders below it. Read anew on
// every call. Thread-safe as far as the environment is not changed meanwhile.

#include <string>

namespace Platform {

// $HOME, else the home folder of the user's password entry; "" when neither
// tells.
std::string HomeFolder();

// $XDG_CONFIG_HOME when it is an absolute path, else HomeFolder() + "/.config".
std::string ConfigHomeFolder();

// $XDG_DATA_HOME when it is an absolute path, else HomeFolder() + "/.local/share".
std::string DataHomeFolder();

// $XDG_CACHE_HOME when it is an absolute path, else HomeFolder() + "/.cache".
std::string CacheHomeFolder();

// The user's documents folder: $XDG_DOCUMENTS_DIR when it is an absolute
// path, else HomeFolder() + "/Documents".
std::string DocumentsFolder();

}  // namespace Platform
