#pragma once
// The serving benchmark's store: one channel holding a 52 KB HTML page full
// of links of every kind that the served-page rewriter meets (about 600, as
// a wiki page with its navigation carries), and a 30 KB image, written by
// the store's writer as a synchronization would.

#include <cstdint>
#include <string>

namespace bench {

inline constexpr std::size_t kPageSize = 52 * 1024;
inline constexpr std::size_t kObjectSize = 30 * 1024;
inline constexpr const char* kPageUrl = "http://bench.site.test/news/page.html";
inline constexpr const char* kImageUrl = "http://bench.site.test/img/photo.jpg";

// The page and the image, made deterministically.
std::string MakePage();
std::string MakeImage();

// Saves the channel and stores the two objects in the data folder that the
// registry (LARKVALE_REGISTRY) names; gives the channel's identifier, 0 on
// failure (with a message on standard error).
std::uint32_t MakeServeStore();

}  // namespace bench
