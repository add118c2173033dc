/*
 * Keeps a name and an open flag; no system object is involved.
 */
#include "Platform/Process/NamedMutex.h"

namespace Platform {

void NamedMutex::CreateOrOpen(std::u16string_view name) {
    _name = name;
    _open = true;
}

void NamedMutex::Close() {
    _open = false;
    _name.clear();
}

}  // namespace Platform
