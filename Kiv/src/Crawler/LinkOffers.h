#pragma once
// The links a page scanned beside the crawl offers, kept in the order they
// were offered so that the crawl's thread can hand them to its queue later
// exactly as if the scan had offered them there. The decision whether a
// link is wanted is the settings', which do not change during a crawl.
// Holds a reference to the settings, which must outlive it. Used by one
// thread at a time.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Kiv/src/Crawler/CrawlSettings.h"
#include "Kiv/src/Crawler/LinkQueue.h"

class LinkOffers final : public LinkQueue {
public:
    explicit LinkOffers(const CrawlSettings& settings) : _settings(settings) {}

    bool ShouldFetch(std::uint32_t level, ObjectKind kind) const override;
    // Keeps the offer; never fails.
    void OfferUrl(std::string_view url, std::uint32_t level, ObjectKind kind, Win::ErrorHolder& err) override;

    // Offers every link kept to queue, in order, as the link collector does
    // (failures ignored), and forgets them.
    void HandTo(LinkQueue& queue);

private:
    struct Offer {
        std::string url;
        std::uint32_t level;
        ObjectKind kind;
    };

    const CrawlSettings& _settings;
    std::vector<Offer> _offers;
};
