#pragma once
// Where the user's registry database lives: the path in the environment
// variable LARKVALE_REGISTRY, else $XDG_CONFIG_HOME/larkvale/registry.sqlite3
// (~/.config/larkvale/... when that is unset). Read anew on every call so
// that a process can be pointed at another database between uses.
// The per-user data-protection key lives in the same folder.
// Thread-safe as far as the environment is not changed meanwhile.

#include <string>

namespace Platform {

// The database file's path as the environment says now.
std::string RegistryDatabasePath();
// The folder that holds the database (and the protection key).
std::string RegistryFolder();
// Creates the missing folders down to RegistryFolder() with mode 0700;
// false when that folder cannot be had.
bool EnsureRegistryFolder();

}  // namespace Platform
