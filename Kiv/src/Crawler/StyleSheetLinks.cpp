/*
 * Turns the references found in a style sheet into inline links: escaped, resolved against the
 * base and offered at the caller's level.
 */
#include "Kiv/src/Crawler/StyleSheetLinks.h"

#include <string>

#include "Shared/src/Links/LinkValue.h"
#include "Shared/src/Links/StyleReferences.h"
#include "Shared/src/Url/UrlResolve.h"

void OfferStyleSheetLinks(std::string_view sheet, std::string_view base, LinkOffer& offer, LinkLevel level) {
    for (const StyleReference& reference : FindStyleReferences(sheet)) {
        std::string link = EscapeLinkText(reference.value);
        if (link.empty() || link[0] == '#')
            continue;  // an empty URL, or a place in the document itself (an SVG filter's)
        // Whatever is not an import, a font included, is offered as an image.
        ObjectKind kind = reference.kind == StyleReferenceKind::eImport ? KIND_STYLE | KIND_INLINE
                                                                        : KIND_IMAGE | KIND_INLINE;
        offer.Offer(ResolveUrl(link, base), kind, level);
    }
}
