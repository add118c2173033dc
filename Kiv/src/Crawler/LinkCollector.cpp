#include "Kiv/src/Crawler/LinkCollector.h"

#include "Shared/src/Links/LinkValue.h"
#include "Shared/src/Url/Site.h"
#include "Shared/src/Url/UrlParts.h"
#include "Shared/src/Url/UrlResolve.h"
#include "WinLib2/Text.h"

LinkCollector::LinkCollector(LinkQueue& queue, std::string_view siteKey, std::string_view pageUrl,
                             std::uint32_t level, ObjectKind kind)
    : _queue(queue), _siteKey(siteKey), _base(pageUrl), _level(level), _kind(kind) {}

void LinkCollector::OnAttribute(TagId tag, AttributeId attribute, const std::string& value,
                                const std::string&) {
    if (tag == TagId::eBase) {
        _base = EscapeLinkValue(value);
        return;
    }
    if (attribute == AttributeId::eRel || attribute == AttributeId::eSrcset ||
        attribute == AttributeId::eStyle)
        return;
    if (value.empty() || value[0] == '#')
        return;
    std::string link = ResolveUrl(EscapeLinkValue(value), _base);
    std::string scheme = ExtractScheme(link);
    if (!Win::EqualNoCase(scheme, "http") && !Win::EqualNoCase(scheme, "https"))
        return;
    ObjectKind kind = KindOf(link, tag, attribute);
    // The off-site level starts again at 0 where a link leaves the site.
    bool leavesSite = !(_kind & KIND_OFFSITE) && (kind & KIND_OFFSITE);
    std::uint32_t level = leavesSite ? 0 : _level + 1;
    if (!_queue.ShouldFetch(level, kind))
        return;
    Win::ErrorHolder ignored;
    _queue.OfferUrl(link, level, kind, ignored);
}

ObjectKind LinkCollector::KindOf(const std::string& link, TagId tag, AttributeId attribute) const {
    ObjectKind kind = ClassifyByExtension(ParseUrl(link).path);
    if (IsOffSite(link, _siteKey))
        kind |= KIND_OFFSITE;
    if (tag == TagId::eImg || attribute == AttributeId::eBackground)
        kind |= KIND_IMAGE | KIND_INLINE;
    return kind;
}
