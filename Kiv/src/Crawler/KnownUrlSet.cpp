#include "Kiv/src/Crawler/KnownUrlSet.h"

#include <cstdint>
#include <cstring>

#include "Shared/src/Url/UrlIdentity.h"

namespace {

constexpr std::uint64_t kEveryByte = 0x0101010101010101ull;
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// Eight bytes with their ASCII capitals made small, all at once: a byte
// gets 0x20 where it lies in 'A'..'Z'.
std::uint64_t FoldEight(std::uint64_t bytes) {
    std::uint64_t low = bytes & ~kHighBits;
    std::uint64_t fromA = low + (0x80 - 'A') * kEveryByte;      // high bit: at least 'A'
    std::uint64_t pastZ = low + (0x80 - 'Z' - 1) * kEveryByte;  // high bit: past 'Z'
    std::uint64_t capital = fromA & ~pastZ & ~bytes & kHighBits;
    return bytes | (capital >> 2);
}

std::uint64_t Mix(std::uint64_t hash, std::uint64_t bytes) {
    hash = (hash ^ bytes) * 0x9E3779B97F4A7C15ull;
    return hash ^ (hash >> 29);
}

}  // namespace

KnownUrlSet::KnownUrlSet() {
    _urls.max_load_factor(0.5f);
}

std::size_t KnownUrlSet::FoldedHash::operator()(std::string_view url) const {
    std::uint64_t hash = url.size();
    std::size_t at = 0;
    for (; at + 8 <= url.size(); at += 8) {
        std::uint64_t bytes;
        std::memcpy(&bytes, url.data() + at, 8);
        hash = Mix(hash, FoldEight(bytes));
    }
    std::uint64_t rest = 0;
    if (at < url.size())
        std::memcpy(&rest, url.data() + at, url.size() - at);
    return static_cast<std::size_t>(Mix(hash, FoldEight(rest)));
}

bool KnownUrlSet::SameUrlText::operator()(std::string_view a, std::string_view b) const {
    return SameUrl(a, b);
}
