/*
 * Keeps one process-wide list of window classes behind a mutex. Adding and finding both take the
 * lock and then share the same search, which expects it to be held.
 */
#include "WinLib2/Qt/WindowClassRegistry.h"

#include <mutex>
#include <vector>

#include "WinLib2/Text.h"

namespace WinQt {
namespace {

struct Registry {
    std::mutex lock;
    // Held by pointer, so a class keeps its address when the vector grows.
    std::vector<std::unique_ptr<WindowClass>> classes;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

const WindowClass* FindLocked(Registry& registry, std::u16string_view name) {
    for (const auto& entry : registry.classes) {
        if (Win::EqualNoCase(entry->name, name))
            return entry.get();
    }
    return nullptr;
}

}  // namespace

bool AddWindowClass(std::unique_ptr<WindowClass>& windowClass) {
    Registry& registry = TheRegistry();
    // One lock covers both the search and the insertion, so two threads cannot add the same name.
    std::lock_guard<std::mutex> guard(registry.lock);
    if (windowClass->name.empty() || FindLocked(registry, windowClass->name) != nullptr)
        return false;
    registry.classes.push_back(std::move(windowClass));
    return true;
}

const WindowClass* FindWindowClass(std::u16string_view name) {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    return FindLocked(registry, name);
}

}  // namespace WinQt
