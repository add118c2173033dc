/*
 * Cuts a typed channel URL into pieces and joins them again in one uniform form, with one set of
 * templates serving both character widths. The splitter takes the prefix off the front, then the
 * path off the end, and only then looks for user information and port in what remains, so "@" or
 * ":" in the path is not mistaken for theirs. The normalizer builds its result in a local string
 * and hands it over only on success.
 */
#include "Shared/src/Channel/ChannelUrl.h"

#include "Shared/src/Url/LeadingNumber.h"
#include "WinLib2/Text.h"

namespace {

template <class Char>
BasicSplitUrl<Char> SplitAnyChannelUrl(std::basic_string_view<Char> rest) {
    static constexpr Char kDoubleSlash[] = {'/', '/', 0};
    BasicSplitUrl<Char> split;
    std::size_t slashes = rest.find(kDoubleSlash);
    if (slashes != rest.npos) {
        split.prefix = rest.substr(0, slashes + 2);
        rest.remove_prefix(slashes + 2);
    }
    std::size_t slash = rest.find(Char('/'));
    if (slash == rest.npos) {
        split.path = std::basic_string<Char>(1, Char('/'));
    } else {
        split.path = rest.substr(slash);
        rest = rest.substr(0, slash);
    }
    // User information goes before the port search, since it may hold a colon itself:
    // "a:b@host:81" leaves "host:81", which then gives host and port 81.
    std::size_t at = rest.rfind(Char('@'));
    if (at != rest.npos) {
        split.userInfo = rest.substr(0, at);
        rest.remove_prefix(at + 1);
    }
    std::size_t colon = rest.rfind(Char(':'));
    if (colon != rest.npos) {
        split.port = PortNumber(rest.substr(colon + 1));
        rest = rest.substr(0, colon);
    }
    split.host = rest;
    return split;
}

// The unnamed second parameter carries no information in its value; its type picks the overload
// for the template's Char.
std::string PortText(std::uint16_t port, char) {
    return Win::DecimalText(port);
}
std::u16string PortText(std::uint16_t port, char16_t) {
    return Win::DecimalTextW(port);
}

template <class Char>
bool NormalizeAnyChannelUrl(std::basic_string_view<Char> typed, std::basic_string<Char>& normalized) {
    static constexpr Char kHttp[] = {'h', 't', 't', 'p', ':', '/', '/', 0};
    static constexpr Char kHttps[] = {'h', 't', 't', 'p', 's', ':', '/', '/', 0};
    BasicSplitUrl<Char> split = SplitAnyChannelUrl(typed);
    std::basic_string<Char> url;
    if (split.prefix.empty() || split.PrefixIs(kHttp))
        url = kHttp;
    else if (split.PrefixIs(kHttps))
        url = kHttps;
    else
        return false;
    url += split.host;
    if (split.port != 0) {
        url += Char(':');
        url += PortText(split.port, Char());
    }
    url += split.path;
    normalized = std::move(url);
    return true;
}

}  // namespace

SplitUrl SplitChannelUrl(std::string_view typed) {
    return SplitAnyChannelUrl(typed);
}
SplitUrlW SplitChannelUrl(std::u16string_view typed) {
    return SplitAnyChannelUrl(typed);
}

bool NormalizeChannelUrl(std::string_view typed, std::string& normalized) {
    return NormalizeAnyChannelUrl(typed, normalized);
}
bool NormalizeChannelUrl(std::u16string_view typed, std::u16string& normalized) {
    return NormalizeAnyChannelUrl(typed, normalized);
}
