#pragma once
// The export benchmark's channel: a generated site of the size and shape of
// a mirrored reference wiki, about 4 450 objects and 167 MB as files. Its
// 3 000 pages of about 40 KB each carry the same few hundred navigation
// links and a few dozen links of their own (pages, pictures, a style sheet,
// links to other sites); 1 350 pictures and 50 style sheets and scripts
// make up the rest. Made deterministically.

#include <cstdint>
#include <string>

namespace bench {

inline constexpr int kWikiPages = 3000;
inline constexpr int kWikiPictures = 1350;
inline constexpr int kWikiSheets = 50;
inline constexpr const char* kWikiStart = "http://wiki.bench.test/wiki/Page_0";

// Saves a channel for the site in the data folder that the registry
// (LARKVALE_REGISTRY) names and stores every object of the site as a
// synchronization would; gives the channel's identifier, 0 on failure
// (with a message on standard error). Sets bytes to the objects' size.
std::uint32_t MakeWikiChannel(std::uint64_t& bytes);

}  // namespace bench
