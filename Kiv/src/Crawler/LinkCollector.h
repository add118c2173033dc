#pragma once
// A link scanner with the crawler's context: turns the values it reports
// into absolute http and https links, decides their kind and level, and
// offers those the crawler wants to its queue. Besides the link attributes
// it reads srcset candidates (inline images), link elements whose rel
// names a style sheet (inline style sheets), and style elements and style
// attributes (what they use is inline). Holds a reference to the queue,
// and to the repeated links when given, which must remain live while the
// collector is fed. Not thread-safe.

#include <cstdint>
#include <string>
#include <string_view>

#include "Kiv/src/Crawler/LinkOffer.h"
#include "Kiv/src/Crawler/LinkQueue.h"
#include "Kiv/src/Crawler/LinkScanner.h"
#include "Kiv/src/Crawler/RepeatedLinks.h"
#include "Shared/src/Url/ObjectKind.h"

class LinkCollector final : public LinkScanner {
public:
    // pageUrl is the first base URL; level and kind are the scanned page's.
    // With repeated, the links offered by the pages it was given before are
    // passed over, and those this page offers are added to it (for a queue
    // that takes this page's offers after theirs).
    LinkCollector(LinkQueue& queue, std::string_view siteKey, std::string_view pageUrl, std::uint32_t level,
                  ObjectKind kind, RepeatedLinks* repeated = nullptr);

private:
    void OnAttribute(TagId tag, AttributeId attribute, const std::string& value,
                     const std::string& anchorText) override;
    void OnTagEnd(TagId tag) override;
    void OnStyleElement(const std::string& text) override;
    void OnFinish() override;
    // Offers a raw attribute value with the bits of kind.
    void OfferValue(std::string_view value, ObjectKind kind);
    void OfferSrcset(std::string_view value);
    // A link element's href waits for the tag's end: its rel may follow it.
    void OfferLinkElement();
    void SetBase(std::string base);

    LinkOffer _offer;
    RepeatedLinks* _repeated;
    std::string _base;
    std::string _baseOrigin;  // ResolvingOrigin(_base)
    std::string _linkHref;
    bool _hasLinkHref = false;
    bool _linkIsStyleSheet = false;
};
