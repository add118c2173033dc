#pragma once
// The limit of a body that the crawl is to store.

#include <cstddef>
#include <cstdint>

#include "Kiv/src/Crawler/BodyLimit.h"

// The most bytes one object may have, whatever room the store has left.
// No page of a real site comes near it (the largest are some tens of
// megabytes), and it keeps a crawl's memory well below a gigabyte while a
// body is read, queued and compressed at once; a data file, at most 2 GiB,
// still holds several such objects.
inline constexpr std::size_t kMostObjectBytes = 256 * 1024 * 1024;

// The least of roomLeft (what the data file can still take), the channel's
// maxChannelSize (0: no limit) and kMostObjectBytes; a body past it fails
// with "Data file is full".
BodyLimit StoredBodyLimit(std::uint64_t roomLeft, std::uint32_t maxChannelSize);
