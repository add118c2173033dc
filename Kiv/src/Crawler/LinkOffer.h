#pragma once
// Offering the links found in one object (a page or a style sheet) to the
// crawler's queue: only http and https links, with their kind and level,
// and only those the crawler wants. Holds a reference to the queue, which
// must remain live while the offer is used. Not thread-safe.

#include <cstdint>
#include <string>
#include <string_view>

#include "Kiv/src/Crawler/LinkQueue.h"
#include "Shared/src/Url/ObjectKind.h"

// Whether a link is one level below the object it was found in (a page's
// links) or at the object's own level (what a style sheet uses belongs
// where the sheet does).
enum class LinkLevel { eNext, eSame };

class LinkOffer {
public:
    // level and kind are those of the object the links are found in.
    LinkOffer(LinkQueue& queue, std::string_view siteKey, std::uint32_t level, ObjectKind kind);

    // Offers the absolute link with the kind its extension and site give
    // and the bits of kind. A link that leaves the channel's site starts
    // the off-site level at 0. A failed offer is passed over. Whether the
    // queue was offered the link (one the crawler does not want is not).
    bool Offer(const std::string& link, ObjectKind kind, LinkLevel level);

private:
    LinkQueue& _queue;
    std::string _siteKey;
    std::uint32_t _level;
    ObjectKind _kind;
};
