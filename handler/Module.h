#pragma once
// The library's state from load to unload: the store it reads and the
// channel order's lock. Made when the library is loaded, so that the
// registry (LARKVALE_REGISTRY) must be set before. Thread-safe.

#include <mutex>
#include <string>
#include <vector>

#include "Shared/src/ChannelId.h"
#include "handler/IndexPage.h"

class Module {
public:
    // The module between load and unload.
    static Module& Get();

    const std::u16string& DataFolder() const { return _dataFolder; }
    // The channels that the store yields, in the file system's order.
    std::vector<IndexRow> Channels();
    // The user's channel order, read under its lock.
    std::vector<ChannelId> Order();

private:
    friend void LoadModule();
    Module();

    std::u16string _dataFolder;
    std::mutex _orderLock;
};
