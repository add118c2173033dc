#pragma once
// The count of the server's live objects (class factories and protocol
// objects), which tells whether the library may be unloaded. Thread-safe.

#include <cstdint>

void ObjectCreated();
void ObjectDestroyed();
std::int32_t LiveObjectCount();
