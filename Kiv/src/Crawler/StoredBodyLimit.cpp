#include "Kiv/src/Crawler/StoredBodyLimit.h"

#include <algorithm>

#include "Shared/src/Store/StoreErrors.h"

// An object larger than the channel's whole size limit can never fit it.
BodyLimit StoredBodyLimit(std::uint64_t roomLeft, std::uint32_t maxChannelSize) {
    std::uint64_t most = std::min<std::uint64_t>(kMostObjectBytes, roomLeft);
    if (maxChannelSize != 0)
        most = std::min<std::uint64_t>(most, maxChannelSize);
    return BodyLimit(static_cast<std::size_t>(most), kDataFileFull);
}
