/*
 * Turns a URL into a request path, chooses the branch for it, and takes a stored object's path
 * apart. KindOfRequest has to come before SplitStoredPath, which relies on the leading "/" that
 * the choice has checked.
 */
#include "handler/RequestPath.h"

#include "Shared/src/Links/LinkValue.h"
#include "Shared/src/Url/UrlParts.h"
#include "WinLib2/Text.h"
#include "handler/GifResources.h"

namespace {

struct Picture {
    std::string_view name;
    int resource;
};
constexpr Picture kPictures[] = {
    {"top-activate.gif", kTopActivateGif},
    {"top-sync.gif", kTopSyncGif},
    {"bottom.gif", kBottomGif},
};

// Shorter paths are a bare channel prefix at most.
constexpr std::size_t kShortestStoredPath = 11;

}  // namespace

std::string RequestPath(std::u16string_view url) {
    UrlParts parts = ParseUrl(EscapeLinkValue(Win::ToNarrow(url)));
    std::string path = std::move(parts.path);
    // A separator is put back only with a part that has text, so an empty query leaves no "?"
    // behind.
    if (!parts.parameters.empty())
        path += ";" + parts.parameters;
    if (!parts.query.empty())
        path += "?" + parts.query;
    return path;
}

RequestKind KindOfRequest(std::string_view path) {
    // Only the first five characters count, so "index?a=1" and "INDEXES" both match; a picture
    // name must match the whole path.
    if (Win::EqualNoCase(path.substr(0, 5), "index"))
        return RequestKind::eIndex;
    if (PictureResource(path) != 0)
        return RequestKind::ePicture;
    if (path.size() >= kShortestStoredPath && path[0] == '/')
        return RequestKind::eStoredObject;
    return RequestKind::eNotAvailable;
}

int PictureResource(std::string_view path) {
    for (const Picture& picture : kPictures)
        if (Win::EqualNoCase(path, picture.name))
            return picture.resource;
    return 0;
}

StoredObjectAddress SplitStoredPath(std::string_view path) {
    StoredObjectAddress address;
    // Skips the leading "/" unchecked; an empty path would make substr throw.
    std::string_view rest = path.substr(1);
    std::size_t slash = rest.find('/');
    if (slash == rest.npos)
        return address;
    address.id = LeadingHexIdentifier(rest.substr(0, slash));
    // Later slashes stay in the key: "/1A/a/b.htm" gives identifier 0x1A and key "a/b.htm".
    address.key = rest.substr(slash + 1);
    return address;
}

ChannelId LeadingHexIdentifier(std::string_view text) {
    if (!text.empty() && text[0] == '+')
        text.remove_prefix(1);
    std::uint64_t value = 0;
    for (char c : text) {
        int digit = Win::HexDigitValue(c);
        if (digit < 0)
            break;
        value = (value << 4) | static_cast<std::uint64_t>(digit);
        // Tested after each digit, so the shift never loses bits. Leading zeros do no harm:
        // "00000000FF" gives 0xFF, while "100000000" is cut to 0xFFFFFFFF.
        if (value > 0xFFFFFFFF)
            return 0xFFFFFFFF;
    }
    return static_cast<ChannelId>(value);
}
