#pragma once
// Told how a response body grows while it is read. Implemented by the
// crawl's caller; called on the crawl's thread.

#include <cstddef>
#include <cstdint>

class BodyProgress {
public:
    virtual ~BodyProgress() = default;
    // received: the bytes collected so far; expected: the announced length, 0 when unknown.
    virtual void Bytes(std::size_t received, std::uint32_t expected) = 0;
};
