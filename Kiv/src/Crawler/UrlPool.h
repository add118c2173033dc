#pragma once
// Zero-terminated URL texts packed into blocks of 4096 bytes, so that a
// crawl does not make one allocation per link. A text shorter than a block
// goes into the first block with room for it and its zero, else into a new
// block; a longer one gets an allocation of its own. The texts stay put
// until the pool is destroyed. Owns every block; not thread-safe.

#include <cstdint>
#include <memory>
#include <string_view>

#include "Base/Exception.h"
#include "Templates/Vector.h"

class UrlPool {
public:
    static constexpr std::size_t kBlockSize = 4096;

    UrlPool() = default;
    ~UrlPool();
    UrlPool(const UrlPool&) = delete;
    UrlPool& operator=(const UrlPool&) = delete;

    // A pooled copy of text. On failure err holds "Out of memory" and the
    // result is null.
    const char* Add(std::string_view text, Win::ErrorHolder& err);

    std::size_t BlockCount() const { return _blocks.Size(); }

private:
    struct Block {
        std::uint16_t used = 0;
        char bytes[kBlockSize];
    };

    char* Room(std::size_t size, Win::ErrorHolder& err);
    char* NewBlock(std::size_t size, Win::ErrorHolder& err);
    char* OwnAllocation(std::size_t size, Win::ErrorHolder& err);
    void SkipFullBlocks();

    Win::Vector<Block*> _blocks;
    Win::Vector<char*> _large;
    // Blocks before this one have no room for the smallest text.
    std::size_t _firstWithRoom = 0;
};
