/*
 * Resolves a page's raw link text in two stages: it is decoded and joined to the page's host or
 * folder, then its dot segments are removed. Relative and web links both reach the second stage
 * without a scheme prefix, so one normalization serves both.
 */
#include "Kiv/src/Export/PageLink.h"

#include "Kiv/src/Export/PageSearch.h"
#include "Shared/src/Links/LinkValue.h"

namespace {

constexpr std::size_t npos = std::string::npos;

bool StaysAsItIs(std::string_view value) {
    return BeginsWithNoCase(value, "mailto:") || BeginsWithNoCase(value, "javascript:");
}

// A value without "://" made absolute against the page; false when it stays.
bool ResolveRelative(const std::string& value, std::string_view pageUrl, std::string& link) {
    if (!value.empty() && value[0] == '#')
        return false;
    bool fromHost = !value.empty() && value[0] == '/';
    // For the page "host/a/b.htm", "/x" keeps "host" and gives "host/x", while "x" keeps "host/a/"
    // and gives "host/a/x". An empty value gives the page's folder.
    std::size_t slash = fromHost ? pageUrl.find('/') : pageUrl.rfind('/');
    if (slash == npos)
        return false;
    std::size_t keep = fromHost ? slash : slash + 1;
    link = std::string(pageUrl.substr(0, keep)) + value;
    return true;
}

void CollapseCurrentSegments(std::string& link) {
    // The search resumes at the same place because the slash left there may begin another match:
    // "a/././b" becomes "a/./b", then "a/b".
    for (std::size_t at = link.find("/./"); at != npos; at = link.find("/./", at))
        link.erase(at, 2);
}

void RemoveParentSegments(std::string& link) {
    std::size_t at = link.find("/../");
    while (at != npos) {
        if (at == 0) {
            at = link.find("/../", 4);
            continue;
        }
        std::size_t segment = link.rfind('/', at - 1);
        // In "host/a/../x" the segment "/a" goes too, giving "host/x"; in "host/../x" no slash
        // precedes the match, so only "/.." goes and the host stays.
        bool onlyDots = segment == npos || segment == 0 || link[segment - 1] == '/';
        std::size_t from = onlyDots ? at : segment;
        link.erase(from, at + 3 - from);
        at = link.find("/../", from);
    }
}

}  // namespace

bool ResolvePageLink(std::string_view raw, std::string_view pageUrl, std::string& link) {
    std::string value(TrimLinkSpace(DecodeLinkEntities(raw)));
    // Done before the tests below, so that a web link written with backslashes is also seen to
    // hold "://".
    for (char& c : value)
        if (c == '\\')
            c = '/';
    if (StaysAsItIs(value))
        return false;
    std::string resolved;
    if (value.find("://") == npos) {
        if (!ResolveRelative(value, pageUrl, resolved))
            return false;
    } else if (BeginsWithNoCase(value, "http://") || BeginsWithNoCase(value, "https://")) {
        resolved = value.substr(value.find("//") + 2);
    } else {
        return false;
    }
    NormalizePageLink(resolved);
    link = std::move(resolved);
    return true;
}

void NormalizePageLink(std::string& link) {
    std::size_t hash = link.find('#');
    std::string fragment = hash == npos ? std::string() : link.substr(hash);
    link.resize(hash == npos ? link.size() : hash);
    CollapseCurrentSegments(link);
    RemoveParentSegments(link);
    link += fragment;
}
