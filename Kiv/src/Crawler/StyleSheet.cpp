/*
 * Tells style sheets apart from other objects and hands a sheet's references to the link queue,
 * through a LinkOffer built from the sheet's own level and kind.
 */
#include "Kiv/src/Crawler/StyleSheet.h"

#include "Base/AsciiText.h"
#include "Kiv/src/Crawler/LinkOffer.h"
#include "Kiv/src/Crawler/StyleSheetLinks.h"

bool IsStyleSheet(std::string_view contentType, ObjectKind kind) {
    constexpr std::string_view kCss = "text/css";
    if (contentType.empty())
        return (kind & KIND_STYLE) != 0;
    // Just the first eight characters are compared, so "text/css; charset=utf-8" matches too.
    return Win::EqualNoCase(contentType.substr(0, kCss.size()), kCss);
}

void OfferStyleSheetUses(LinkQueue& queue, std::string_view siteKey, std::string_view url,
                         std::uint32_t level, ObjectKind kind, std::string_view sheet) {
    LinkOffer offer(queue, siteKey, level, kind);
    OfferStyleSheetLinks(sheet, url, offer, LinkLevel::eSame);
}
