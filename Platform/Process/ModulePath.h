#pragma once
// Full paths of the running program and of loaded modules, as the
// platform's module file names give them. Thread-safe.

#include <string>

namespace Platform {

// The running process's program file, e.g. "/opt/larkvale/bin/kiv"; empty
// when the system does not tell it.
std::u16string ExecutablePath();
// The program file or shared library that contains address (a function or
// an object of it); empty when no module contains it. A library's own
// folder is ModuleFolder(&SomeFunctionOfTheLibrary).
std::u16string ModulePath(const void* address);

// The folder part of path without the last "/": "/a/b/kiv" gives "/a/b",
// "/kiv" gives "/", and a path without "/" gives an empty text.
std::u16string FolderOf(const std::u16string& path);
std::u16string ExecutableFolder();
std::u16string ModuleFolder(const void* address);

}  // namespace Platform
