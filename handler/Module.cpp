#include "handler/Module.h"

#include "Shared/src/ChannelOrder.h"
#include "WinLib2/Assert.h"
#include "WinLib2/Registry.h"

namespace {
Module* loaded = nullptr;
}

// TODO(kivaph): the store object replaces this stand-in once it lands.
Module::Module() {
    SimpleKey key;
    if (key.Open(Registry::kLocalMachine, kKivKey))
        key.QueryText(u"Data Folder", _dataFolder);
}

Module& Module::Get() {
    Assert(loaded != nullptr);
    return *loaded;
}

std::vector<IndexRow> Module::Channels() { return {}; }

std::vector<ChannelId> Module::Order() {
    ChannelOrder order;
    std::lock_guard<std::mutex> hold(_orderLock);
    order.Load();
    std::vector<ChannelId> ids;
    for (std::size_t i = 0; i < order.Size(); ++i)
        ids.push_back(order[i]);
    return ids;
}

// The load and unload hooks stand for the library's process attach and detach.
__attribute__((constructor)) void LoadModule() { loaded = new Module; }

__attribute__((destructor)) static void UnloadModule() {
    delete loaded;
    loaded = nullptr;
}
