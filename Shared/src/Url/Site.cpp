/*
 * Reduces a host to its last two labels and compares URLs by that key.
 */
#include "Shared/src/Url/Site.h"

#include "Shared/src/Url/UrlParts.h"
#include "WinLib2/Text.h"

std::string SiteKeyOfHost(std::string_view host) {
    std::size_t last = host.rfind('.');
    // A dot at position 0 must stop here, or last - 1 would wrap below.
    if (last == host.npos || last == 0)
        return std::string(host);
    // For "a.b.c" last is 3 and second is 1, which leaves "b.c".
    std::size_t second = host.rfind('.', last - 1);
    return std::string(second == host.npos ? host : host.substr(second + 1));
}

std::string SiteKey(std::string_view url) {
    return SiteKeyOfHost(ParseNetLocation(ParseUrl(url).netLocation).host);
}

bool IsOffSite(std::string_view url, std::string_view siteKey) {
    return !Win::EqualNoCase(SiteKey(url), siteKey);
}
