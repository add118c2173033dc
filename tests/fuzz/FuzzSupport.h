#pragma once
// Helpers of the fuzz targets: a block size taken from the input, and
// checks that stop the fuzzer with a message.

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "Kiv/src/Crawler/Scanner.h"

namespace fuzz {

// The first byte chooses a block size of 1 to 256; the rest is the page.
inline std::size_t TakeBlockSize(std::string_view& input) {
    if (input.empty())
        return 1;
    std::size_t size = static_cast<unsigned char>(input[0]) + 1;
    input.remove_prefix(1);
    return size;
}

inline void FeedInBlocks(Scanner& scanner, std::string_view page, std::size_t blockSize) {
    for (std::size_t at = 0; at < page.size(); at += blockSize)
        scanner.Feed(page.substr(at, blockSize));
    scanner.Finish();
}

inline void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

// Stops the fuzzer before it starts when its set-up fails.
inline void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "fuzz set-up failed: %s\n", what);
        std::exit(1);
    }
}

}  // namespace fuzz
