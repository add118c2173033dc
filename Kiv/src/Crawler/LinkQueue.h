#pragma once
// What the link collector needs of the crawler: the decision whether an
// object of a level and kind is wanted, and the queue that takes it.
// Implemented by the crawler; used on the crawler's thread only.

#include <cstdint>
#include <string_view>

#include "Base/Exception.h"
#include "Shared/src/Url/ObjectKind.h"

class LinkQueue {
public:
    virtual bool ShouldFetch(std::uint32_t level, ObjectKind kind) const = 0;
    // Queues url unless it is known already. On failure err holds the
    // reason and the queue is unchanged.
    virtual void OfferUrl(std::string_view url, std::uint32_t level, ObjectKind kind,
                          Win::ErrorHolder& err) = 0;

protected:
    ~LinkQueue() = default;
};
