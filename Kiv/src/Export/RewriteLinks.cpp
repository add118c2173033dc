#include "Kiv/src/Export/RewriteLinks.h"

#include "Kiv/src/Export/BaseTag.h"
#include "Kiv/src/Export/LinkAttribute.h"
#include "Kiv/src/Export/PageLink.h"
#include "Shared/src/Url/UrlFragment.h"

void RewriteLinks(std::string& page, std::string_view pageUrl, LinkMapper& mapper, Win::ErrorHolder& err) {
    std::string source = page;
    RemoveBaseTag(source);
    // Built piece by piece, so that a page with many links is copied once.
    std::string rewritten;
    rewritten.reserve(source.size());
    std::size_t copied = 0;
    ValueSpan value;
    for (std::size_t from = 0; FindLinkAttribute(source, from, value); from = value.end) {
        std::string link;
        if (!ResolvePageLink(std::string_view(source).substr(value.begin, value.Length()), pageUrl, link))
            continue;
        // The object is found without the fragment; the browser still jumps to it.
        std::string_view object = WithoutFragment(link);
        std::string replacement = mapper.MapLink(object, err);
        if (err)
            return;
        replacement += std::string_view(link).substr(object.size());
        rewritten.append(source, copied, value.begin - copied);
        rewritten += replacement;
        copied = value.end;
    }
    rewritten.append(source, copied, std::string::npos);
    page = std::move(rewritten);
}

void RewriteStyleSheetLinks(std::string& sheet, std::string_view sheetUrl, LinkMapper& mapper,
                            Win::ErrorHolder& err) {
    (void)sheet;
    (void)sheetUrl;
    (void)mapper;
    (void)err;
}
