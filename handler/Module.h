#pragma once
// The library's state from load to unload: the one store that every request
// reads. Made when the library is loaded, so the registry (LARKVALE_REGISTRY)
// must be set before. The store is shared by all requests; its order is used
// only with the order's lock held.

#include "Shared/src/Store/KivDb.h"

class Module {
public:
    // The module between load and unload.
    static Module& Get();

    // A store that could not create its data folder stays in use: its
    // channels are then simply not found.
    KivDb& Db() { return _db; }

private:
    friend void LoadModule();
    Module() = default;

    KivDb _db;
};
