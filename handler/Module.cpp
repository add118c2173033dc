#include "handler/Module.h"

#include "Platform/Base/Assert.h"

namespace {
Module* loaded = nullptr;
}

Module& Module::Get() {
    Assert(loaded != nullptr);
    return *loaded;
}

// The load and unload hooks stand for the library's process attach and detach.
__attribute__((constructor)) void LoadModule() {
    loaded = new Module;
}

__attribute__((destructor)) static void UnloadModule() {
    delete loaded;
    loaded = nullptr;
}
