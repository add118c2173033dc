#pragma once
// A shared library loaded into the process, as the platform's LoadLibrary /
// GetProcAddress / FreeLibrary give it. The object owns one load of the
// library; Unload (or destruction) gives it back. Used by one thread at a
// time; the library's code may be used from any thread while it is loaded.

#include <string>
#include <string_view>

#include "Base/Exception.h"

namespace Platform {

class SharedLibrary {
public:
    SharedLibrary() = default;
    ~SharedLibrary() { Unload(); }
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Unloads any earlier library, then loads the one at path with every
    // symbol bound at once. On failure err holds "SharedLibrary::Load:
    // failed to load a shared library" with the loader's text, and this
    // stays unloaded.
    void Load(const std::u16string& path, Win::ErrorHolder& err);
    // The address of the exported symbol name; null when the library does
    // not export it or none is loaded.
    void* Symbol(const char* name) const;
    // Gives the load back; the library's code and data must be out of use.
    void Unload();
    // Keeps the library in the process for good (for code that is still in
    // use); this becomes unloaded.
    void Abandon() { _handle = nullptr; }
    bool IsLoaded() const { return _handle != nullptr; }

private:
    void* _handle = nullptr;
};

}  // namespace Platform
