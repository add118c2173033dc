#pragma once
// Feeding a page to a scanner in blocks of a given size.

#include <algorithm>
#include <string_view>

#include "Kiv/src/Crawler/Scanner.h"

namespace test {

inline void FeedInBlocks(Scanner& scanner, std::string_view page, std::size_t blockSize) {
    for (std::size_t at = 0; at < page.size(); at += blockSize)
        scanner.Feed(page.substr(at, std::min(blockSize, page.size() - at)));
    scanner.Finish();
}

}  // namespace test
