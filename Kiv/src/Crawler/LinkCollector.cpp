/*
 * Sends every link value down one path: OfferValue escapes it, resolves it against the current
 * base and gives it to the offer. Srcset candidates and the held href of a link element join that
 * path, while CSS text goes to OfferStyleSheetLinks with the same base and offer. The base is
 * shared state that a base tag replaces, so it affects only values handled afterwards.
 */
#include "Kiv/src/Crawler/LinkCollector.h"

#include <utility>

#include "Kiv/src/Crawler/StyleSheetLinks.h"
#include "Shared/src/Links/LinkValue.h"
#include "Shared/src/Links/SrcsetCandidates.h"
#include "Shared/src/Url/UrlResolve.h"
#include "WinLib2/Text.h"

namespace {

// Whether one of rel's words is "stylesheet" ("alternate stylesheet" included).
bool NamesStyleSheet(std::string_view rel) {
    // In "alternate stylesheet" the words compared are "alternate" and then "stylesheet". Trailing
    // white space gives one empty last word, which matches nothing.
    std::size_t at = 0;
    while (at < rel.size()) {
        while (at < rel.size() && IsHtmlSpace(rel[at]))
            ++at;
        std::size_t begin = at;
        while (at < rel.size() && !IsHtmlSpace(rel[at]))
            ++at;
        if (Win::EqualNoCase(rel.substr(begin, at - begin), "stylesheet"))
            return true;
    }
    return false;
}

ObjectKind KindOfAttribute(TagId tag, AttributeId attribute) {
    return tag == TagId::eImg || attribute == AttributeId::eBackground ? KIND_IMAGE | KIND_INLINE : 0;
}

}  // namespace

LinkCollector::LinkCollector(LinkQueue& queue, std::string_view siteKey, std::string_view pageUrl,
                             std::uint32_t level, ObjectKind kind, RepeatedLinks* repeated)
    : _offer(queue, siteKey, level, kind), _repeated(repeated) {
    SetBase(std::string(pageUrl));
}

// The base changes only here, so that its origin, the key under which OfferValue remembers links,
// always belongs to it.
void LinkCollector::SetBase(std::string base) {
    _base = std::move(base);
    _baseOrigin = ResolvingOrigin(_base);
}

void LinkCollector::OnAttribute(TagId tag, AttributeId attribute, const std::string& value,
                                const std::string&) {
    if (tag == TagId::eBase) {
        SetBase(EscapeLinkValue(value));
        return;
    }
    switch (attribute) {
        case AttributeId::eRel:
            if (tag == TagId::eLink)
                _linkIsStyleSheet = NamesStyleSheet(value);
            return;
        case AttributeId::eStyle:
            // An attribute's CSS still holds character entities and is decoded first;
            // OnStyleElement passes its text on as it stands.
            OfferStyleSheetLinks(DecodeLinkEntities(value), _base, _offer, LinkLevel::eNext);
            return;
        case AttributeId::eSrcset:
            if (tag == TagId::eImg || tag == TagId::eSource)
                OfferSrcset(value);
            return;
        default:
            break;
    }
    if (tag == TagId::eLink && attribute == AttributeId::eHref) {
        _linkHref = value;
        _hasLinkHref = true;
        return;
    }
    OfferValue(value, KindOfAttribute(tag, attribute));
}

void LinkCollector::OnTagEnd(TagId) {
    OfferLinkElement();
}

void LinkCollector::OnStyleElement(const std::string& text) {
    OfferStyleSheetLinks(text, _base, _offer, LinkLevel::eNext);
}

// A link element that the page's end cuts off still offers its href.
void LinkCollector::OnFinish() {
    LinkScanner::OnFinish();
    OfferLinkElement();
}

void LinkCollector::OfferValue(std::string_view value, ObjectKind kind) {
    bool remembers = _repeated && !_baseOrigin.empty();
    // Lookup and Keep both use the raw value, which spares a repeated link the escaping and
    // resolving below.
    if (remembers && _repeated->Offered(_baseOrigin, value))
        return;  // the queue knows it by the time it takes this page's links
    std::string link = EscapeLinkValue(value);
    if (link.empty() || link[0] == '#')
        return;
    bool offered = _offer.Offer(ResolveUrl(link, _base), kind, LinkLevel::eNext);
    // Links are remembered by origin, not by whole base, so one that depends on the base's path
    // must stay out: "a" differs between /x/ and /y/, "/a" does not. An unwanted link is not kept
    // either, as a page at another level may want it.
    if (offered && remembers && ResolvesFromOriginOnly(link))
        _repeated->Keep(_baseOrigin, value);
}

void LinkCollector::OfferSrcset(std::string_view value) {
    for (const SrcsetCandidate& candidate : SplitSrcset(value))
        OfferValue(value.substr(candidate.offset, candidate.length), KIND_IMAGE | KIND_INLINE);
}

void LinkCollector::OfferLinkElement() {
    // This runs at the end of every tag, so the flag tells whether an href is waiting.
    if (_hasLinkHref)
        OfferValue(_linkHref, _linkIsStyleSheet ? KIND_STYLE | KIND_INLINE : 0);
    // Without this reset, one link's rel would mark the next link as a style sheet.
    _hasLinkHref = false;
    _linkIsStyleSheet = false;
}
