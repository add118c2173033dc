#pragma once
// The per-user folder that holds one socket per window class:
// $XDG_RUNTIME_DIR/larkvale, or /tmp/larkvale-<user id> without a runtime
// folder. It must be a real folder owned by the user with mode 0700;
// anything else is refused, so that no other user can post or listen.
// Thread-safe.

#include <string>

#include "Base/Exception.h"
#include "Platform/Base/PlatformErrors.h"

namespace Platform {

enum class FolderUse { eCreate, eExisting };

// The folder's path, created (mode 0700) when use is eCreate and it is
// missing, and checked. On failure err holds "WindowMessages::Folder: failed
// to create the message folder" with the system's text, or
// kMessageFolderNotPrivate (also for a missing folder with eExisting), and
// the result is empty.
std::string MessageFolder(FolderUse use, Win::ErrorHolder& err);

}  // namespace Platform
