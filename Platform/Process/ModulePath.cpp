/*
 * Finds the running program's file through /proc/self/exe and a module's file through the dynamic
 * loader, and cuts the folders off both. A failed lookup gives an empty text, which FolderOf
 * passes on as empty.
 */
#include "Platform/Process/ModulePath.h"

#include <dlfcn.h>
#include <limits.h>
#include <link.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "Platform/CodePage/CodePage.h"

namespace Platform {

std::u16string ExecutablePath() {
    char buffer[PATH_MAX];
    ssize_t size = readlink("/proc/self/exe", buffer, sizeof buffer);
    // readlink neither ends the text with a zero nor reports a cut, so a completely filled buffer
    // counts as a failure.
    if (size <= 0 || static_cast<std::size_t>(size) >= sizeof buffer)
        return {};
    return AnsiToWide(std::string_view(buffer, static_cast<std::size_t>(size)));
}

std::u16string ModulePath(const void* address) {
    Dl_info info{};
    link_map* module = nullptr;
    if (dladdr1(address, &info, reinterpret_cast<void**>(&module), RTLD_DL_LINKMAP) == 0 || module == nullptr)
        return {};
    // The program itself has an empty name in the loader's list.
    if (module->l_name == nullptr || module->l_name[0] == '\0')
        return ExecutablePath();
    // With a null buffer realpath allocates the result by malloc, hence the deleter free.
    std::unique_ptr<char, decltype(&std::free)> resolved(realpath(module->l_name, nullptr), &std::free);
    if (!resolved)
        return {};
    return AnsiToWide(resolved.get());
}

std::u16string FolderOf(const std::u16string& path) {
    std::size_t slash = path.rfind(u'/');
    if (slash == std::u16string::npos)
        return {};
    // With the slash at 0, substr(0, 0) would lose the root folder.
    return slash == 0 ? u"/" : path.substr(0, slash);
}

std::u16string ExecutableFolder() {
    return FolderOf(ExecutablePath());
}

std::u16string ModuleFolder(const void* address) {
    return FolderOf(ModulePath(address));
}

}  // namespace Platform
