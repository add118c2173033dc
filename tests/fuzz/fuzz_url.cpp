// Every URL operation on any text; the input's first line is the link, the
// rest the base.
#include "FuzzSupport.h"
#include "Shared/src/Channel/ChannelUrl.h"
#include "Shared/src/Url/HostKey.h"
#include "Shared/src/Links/LinkValue.h"
#include "Shared/src/Url/ObjectKind.h"
#include "Shared/src/Store/ObjectName.h"
#include "Shared/src/Url/SchemePrefix.h"
#include "Shared/src/Url/Site.h"
#include "Shared/src/Url/UrlParts.h"
#include "Shared/src/Url/UrlResolve.h"
#include "WinLib2/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t newline = input.find('\n');
    std::string_view link = input.substr(0, newline);
    std::string_view base = newline == input.npos ? std::string_view() : input.substr(newline + 1);

    UrlParts parts = ParseUrl(link);
    fuzz::Check(parts.whole == link, "whole is not the parsed text");
    fuzz::Check(parts.scheme.size() + parts.netLocation.size() + parts.path.size() + parts.parameters.size() +
                        parts.query.size() + parts.fragment.size() <=
                    link.size(),
                "components longer than the URL");
    ParseNetLocation(parts.netLocation);
    ParseUrl(std::u16string_view(Win::ToWide(link)));
    std::string resolved = ResolveUrl(EscapeLinkValue(link), base);
    RemoveDotSegments(link);
    ClassifyByExtension(parts.path);
    IsOffSite(resolved, SiteKey(base));
    HostKeyOf(resolved);
    ObjectName(link);
    StripValidScheme(link);
    std::string normalized;
    std::u16string normalizedWide;
    bool narrow = NormalizeChannelUrl(link, normalized);
    std::u16string wideLink = Win::ToWide(link);
    if (!wideLink.empty() || link.empty()) {
        bool wide = NormalizeChannelUrl(std::u16string_view(wideLink), normalizedWide);
        fuzz::Check(narrow == wide, "the two widths disagree");
    }
    return 0;
}
