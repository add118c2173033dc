#pragma once
// What a synchronization run is given: the store to open channels and
// writers in, the channels in the order of synchronization, and the two
// option overrides (see SyncOptions), and the number of connections when
// the run is to use other than "Connections". The store must outlive the run.

#include <cstdint>
#include <vector>

#include "Kiv/src/Sync/SyncOptions.h"
#include "Shared/src/Channel/ChannelId.h"

class KivDb;

struct RunRequest {
    KivDb* db = nullptr;
    std::vector<ChannelId> channels;
    std::uint32_t images = kKeepOption;
    std::uint32_t files = kKeepOption;
    std::uint32_t connections = 0;  // 0: as "Connections" says
};
