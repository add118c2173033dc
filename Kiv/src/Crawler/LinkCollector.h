#pragma once
// A link scanner with the crawler's context: turns the values it reports
// into absolute http and https links, decides their kind and level, and
// offers those the crawler wants to its queue. Holds a reference to the
// queue, which must remain live while the collector is fed. Not thread-safe.

#include <cstdint>
#include <string>
#include <string_view>

#include "Kiv/src/Crawler/LinkQueue.h"
#include "Kiv/src/Crawler/LinkScanner.h"
#include "Shared/src/Url/ObjectKind.h"

class LinkCollector final : public LinkScanner {
public:
    // pageUrl is the first base URL; level and kind are the scanned page's.
    LinkCollector(LinkQueue& queue, std::string_view siteKey, std::string_view pageUrl, std::uint32_t level,
                  ObjectKind kind);

private:
    void OnAttribute(TagId tag, AttributeId attribute, const std::string& value,
                     const std::string& anchorText) override;
    ObjectKind KindOf(const std::string& link, TagId tag, AttributeId attribute) const;

    LinkQueue& _queue;
    std::string _siteKey;
    std::string _base;
    std::uint32_t _level;
    ObjectKind _kind;
};
