#include "Platform/Library/SharedLibrary.h"

#include <dlfcn.h>

#include "Platform/Base/SystemError.h"
#include "Platform/CodePage/CodePage.h"

namespace Platform {

void SharedLibrary::Load(const std::u16string& path, Win::ErrorHolder& err) {
    Unload();
    std::string narrowPath = WideToAnsi(path);
    // A name without "/" would be looked up on the loader's search path.
    if (narrowPath.find('/') == std::string::npos)
        narrowPath.insert(0, "./");
    // A protocol library keeps process-wide objects (its registry connection,
    // its static errors) until the process ends, so its code stays mapped
    // after Unload instead of leaving them behind unreachable.
    _handle = dlopen(narrowPath.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (_handle)
        return;
    std::u16string message = u"SharedLibrary::Load: failed to load a shared library";
    if (const char* reason = dlerror())
        message += u"\n\nThe system tells us:\n" + AnsiToWide(reason);
    RaiseSystemError(err, message.c_str(), 0);
}

void* SharedLibrary::Symbol(const char* name) const {
    if (!_handle)
        return nullptr;
    return dlsym(_handle, name);
}

void SharedLibrary::Unload() {
    if (!_handle)
        return;
    dlclose(_handle);
    _handle = nullptr;
}

}  // namespace Platform
