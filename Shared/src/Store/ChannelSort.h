#pragma once
// Sorting the user's channel order by name, size or age. A quicksort with a
// random pivot, so channels with equal keys keep no defined order. The
// caller holds the order's lock and saves the order afterwards.

#include <vector>

#include "Shared/src/Store/ChannelCatalogue.h"
#include "Shared/src/Channel/SystemTime.h"

enum class ChannelSortKey {
    eName,  // ascending, letter case ignored
    eSize,  // ascending stored size
    eAge    // ascending age at now; never synchronized or in the future: oldest
};

// Reorders order by the key of each channel in entries (channels of the
// order that entries lacks sort as empty, size 0, oldest). On failure err
// holds "Vector: out of memory" and the order is unchanged.
void SortChannelOrder(ChannelOrder& order, const std::vector<CatalogueEntry>& entries, ChannelSortKey key,
                      const SystemTime& now, Win::ErrorHolder& err);
