/*
 * Splits URLs and net locations by cutting a view of the text down step by step, copying each
 * component into a string of the result. ParseUrl leaves the net location whole, and
 * ParseNetLocation takes that apart in a second call. Templates hold the rules once for both
 * character widths.
 */
#include "Shared/src/Url/UrlParts.h"

#include "WinLib2/Text.h"

namespace {

template <class Char>
bool IsSchemeCharacter(Char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '-' || c == '.';
}

// Length of the scheme at the start of text, 0 when there is none.
template <class Char>
std::size_t SchemeLength(std::basic_string_view<Char> text) {
    std::size_t colon = text.find(Char(':'));
    if (colon == text.npos || colon == 0)
        return 0;
    // One character outside the scheme set before the colon rules a scheme out, so the colon in
    // "/a:b" belongs to the path.
    for (std::size_t i = 0; i < colon; ++i) {
        if (!IsSchemeCharacter(text[i]))
            return 0;
    }
    return colon;
}

// Cuts rest at the first mark; the text after it goes to tail.
template <class Char>
void CutAtFirst(std::basic_string_view<Char>& rest, Char mark, std::basic_string<Char>& tail) {
    // Without the mark both rest and tail stay as they are, so a missing component remains empty.
    std::size_t at = rest.find(mark);
    if (at == rest.npos)
        return;
    tail = rest.substr(at + 1);
    rest = rest.substr(0, at);
}

template <class Char>
BasicUrlParts<Char> ParseAnyUrl(std::basic_string_view<Char> text) {
    BasicUrlParts<Char> parts;
    parts.whole = text;
    std::basic_string_view<Char> rest = text;
    // The fragment goes first, so that a ":", "/", "?" or ";" inside it cannot be taken for a
    // separator.
    CutAtFirst(rest, Char('#'), parts.fragment);
    if (std::size_t length = SchemeLength(rest)) {
        parts.scheme = rest.substr(0, length);
        rest.remove_prefix(length + 1);
    }
    if (rest.size() >= 2 && rest[0] == '/' && rest[1] == '/') {
        rest.remove_prefix(2);
        std::size_t slash = rest.find(Char('/'));
        parts.netLocation = rest.substr(0, slash);
        // The slash stays in rest, so a path after a net location begins with "/"; without a slash
        // nothing remains for path, parameters or query.
        rest = slash == rest.npos ? std::basic_string_view<Char>() : rest.substr(slash);
    }
    // The query is cut before the parameters, so that a ";" inside it stays there: "/p;a?b;c"
    // gives path "/p", parameters "a" and query "b;c".
    CutAtFirst(rest, Char('?'), parts.query);
    CutAtFirst(rest, Char(';'), parts.parameters);
    parts.path = rest;
    return parts;
}

template <class Char>
BasicNetLocation<Char> ParseAnyNetLocation(std::basic_string_view<Char> text) {
    BasicNetLocation<Char> location;
    std::basic_string_view<Char> rest = text;
    // Searching from the end splits "u:p@q@h:81" into user "u", password "p@q", host "h" and port
    // "81".
    std::size_t at = rest.rfind(Char('@'));
    if (at != rest.npos) {
        std::basic_string_view<Char> userInfo = rest.substr(0, at);
        rest.remove_prefix(at + 1);
        std::size_t colon = userInfo.find(Char(':'));
        // Without a colon the count is npos, and the whole text before the "@" becomes the user.
        location.user = userInfo.substr(0, colon);
        if (colon != userInfo.npos)
            location.password = userInfo.substr(colon + 1);
    }
    CutAtFirst(rest, Char(':'), location.port);
    location.host = rest;
    return location;
}

}  // namespace

UrlParts ParseUrl(std::string_view text) {
    return ParseAnyUrl(text);
}
UrlPartsW ParseUrl(std::u16string_view text) {
    return ParseAnyUrl(text);
}

NetLocation ParseNetLocation(std::string_view text) {
    return ParseAnyNetLocation(text);
}
NetLocationW ParseNetLocation(std::u16string_view text) {
    return ParseAnyNetLocation(text);
}

std::string ExtractScheme(std::string_view text) {
    return std::string(text.substr(0, SchemeLength(text)));
}

std::uint16_t DefaultPort(std::string_view scheme) {
    static const struct {
        std::string_view scheme;
        std::uint16_t port;
    } kPorts[] = {{"http", 80}, {"https", 443}, {"ftp", 21}};
    for (const auto& entry : kPorts) {
        if (Win::EqualNoCase(scheme, entry.scheme))
            return entry.port;
    }
    // An unlisted or empty scheme ends here, so 0 means that no default is known.
    return 0;
}
