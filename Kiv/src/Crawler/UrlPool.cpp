/*
 * Copies texts into shared blocks, or into an allocation of their own when the text and its zero
 * need more than a block. Add picks the way by size, writes the text into the place it was given
 * and then moves the search start past full blocks. The two vectors own the memory until the
 * destructor frees it, so texts handed out keep their addresses.
 */
#include "Kiv/src/Crawler/UrlPool.h"

#include <cstring>
#include <new>

#include "Platform/Base/Assert.h"

namespace {
// The smallest pooled text: one character and its zero.
constexpr std::size_t kSmallestText = 2;
}  // namespace

UrlPool::~UrlPool() {
    for (Block* block : _blocks)
        delete block;
    for (char* text : _large)
        delete[] text;
}

const char* UrlPool::Add(std::string_view text, Win::ErrorHolder& err) {
    std::size_t size = text.size() + 1;
    char* place = size <= kBlockSize ? Room(size, err) : OwnAllocation(size, err);
    if (err)
        return nullptr;
    SkipFullBlocks();
    std::memcpy(place, text.data(), text.size());
    place[text.size()] = 0;
    return place;
}

char* UrlPool::Room(std::size_t size, Win::ErrorHolder& err) {
    for (std::size_t i = _firstWithRoom; i < _blocks.Size(); ++i) {
        Block& block = *_blocks[i];
        if (kBlockSize - block.used >= size) {
            char* place = block.bytes + block.used;
            block.used = static_cast<std::uint16_t>(block.used + size);
            return place;
        }
    }
    return NewBlock(size, err);
}

// The vector gets its room before the block is made, so that the later Append cannot fail and
// leave the block without an owner.
char* UrlPool::NewBlock(std::size_t size, Win::ErrorHolder& err) {
    _blocks.MakeRoom(1, err);
    Block* block = err ? nullptr : new (std::nothrow) Block;
    if (!block) {
        err.Release();
        Win::RaiseFixedError(err, Win::kOutOfMemory);
        return nullptr;
    }
    block->used = static_cast<std::uint16_t>(size);
    _blocks.Append(block, err);
    Assert(!err);  // room was made above
    return block->bytes;
}

// Stops at the first block with 2 bytes or more left: at 4095 used bytes it moves on, at 4094 it
// stays.
void UrlPool::SkipFullBlocks() {
    while (_firstWithRoom < _blocks.Size() && kBlockSize - _blocks[_firstWithRoom]->used < kSmallestText)
        ++_firstWithRoom;
}

char* UrlPool::OwnAllocation(std::size_t size, Win::ErrorHolder& err) {
    _large.MakeRoom(1, err);
    char* text = err ? nullptr : new (std::nothrow) char[size];
    if (!text) {
        err.Release();
        Win::RaiseFixedError(err, Win::kOutOfMemory);
        return nullptr;
    }
    _large.Append(text, err);
    Assert(!err);
    return text;
}
