/*
 * Filters a link by scheme, completes its kind, works out its level and asks the queue before
 * offering it.
 */
#include "Kiv/src/Crawler/LinkOffer.h"

#include "Shared/src/Url/Site.h"
#include "Shared/src/Url/UrlParts.h"
#include "WinLib2/Text.h"

LinkOffer::LinkOffer(LinkQueue& queue, std::string_view siteKey, std::uint32_t level, ObjectKind kind)
    : _queue(queue), _siteKey(siteKey), _level(level), _kind(kind) {}

bool LinkOffer::Offer(const std::string& link, ObjectKind kind, LinkLevel level) {
    std::string scheme = ExtractScheme(link);
    if (!Win::EqualNoCase(scheme, "http") && !Win::EqualNoCase(scheme, "https"))
        return false;
    kind |= ClassifyByExtension(ParseUrl(link).path);
    if (IsOffSite(link, _siteKey))
        kind |= KIND_OFFSITE;
    bool leavesSite = !(_kind & KIND_OFFSITE) && (kind & KIND_OFFSITE);
    // From an on-site page at level 3, an off-site link gets level 0; from an off-site page at
    // level 0, a next-level link gets 1.
    std::uint32_t linkLevel = leavesSite ? 0 : _level + (level == LinkLevel::eNext ? 1 : 0);
    if (!_queue.ShouldFetch(linkLevel, kind))
        return false;
    Win::ErrorHolder ignored;
    _queue.OfferUrl(link, linkLevel, kind, ignored);
    return true;
}
