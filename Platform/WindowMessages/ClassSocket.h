#pragma once
// Where the socket of a window class lives. Class names compare without
// regard to the case of ASCII letters, as the platform's class names do.
// Thread-safe.

#include <string>
#include <string_view>

#include "Platform/WindowMessages/MessageFolder.h"

namespace Platform {

// A file name for className made of ASCII letters (lower case), digits,
// "-", "_" and "%": every other UTF-16 unit becomes "%" and four upper-case
// hexadecimal digits, so no name can reach outside the folder and two
// different names never share a file.
std::string ClassFileName(std::u16string_view className);

// The path of the class's socket in the message folder (see MessageFolder
// for use). On failure err holds MessageFolder's error, or
// "WindowMessages::ClassSocket: the window class name is too long" when the
// path does not fit a socket address; the result is empty.
std::string ClassSocketPath(std::u16string_view className, FolderUse use, Win::ErrorHolder& err);

// The path of the lock file that the class's receiver holds, beside its socket.
std::string ClassLockPath(const std::string& socketPath);

}  // namespace Platform
