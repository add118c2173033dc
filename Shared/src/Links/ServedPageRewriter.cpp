#include "Shared/src/Links/ServedPageRewriter.h"

#include <algorithm>

#include "Shared/src/Url/ChannelPrefix.h"
#include "Shared/src/Url/UrlParts.h"
#include "WinLib2/Text.h"

namespace {

// The page's net location without user information. Its port stays: the
// store names the page's neighbours with the port as the page's URL has it.
std::string NetLocationOfKey(std::string_view pageKey) {
    std::string location = ParseUrl("http://" + std::string(pageKey)).netLocation;
    std::size_t at = location.rfind('@');
    return at == location.npos ? location : location.substr(at + 1);
}

bool IsBrowserScheme(std::string_view scheme) {
    return Win::EqualNoCase(scheme, "mailto") || Win::EqualNoCase(scheme, "news") ||
           Win::EqualNoCase(scheme, "javascript");
}

}  // namespace

ServedLinkMap::ServedLinkMap(std::uint32_t channel, std::string_view key)
    : _prefix(ChannelPrefix(channel)),
      _netLocation(NetLocationOfKey(key)),
      _topOfSite(std::count(key.begin(), key.end(), '/') == 1) {}

void ServedLinkMap::Rewrite(TagId tag, std::string& value) const {
    std::string scheme = ExtractScheme(value);
    if (tag == TagId::eBase) {
        value = "kiv:" + _prefix + WithoutScheme(value, scheme.size());
        return;
    }
    if (_topOfSite && value.starts_with("../")) {
        value.erase(0, 3);
        return;
    }
    if (value.empty() || value[0] == '#')
        return;
    if (value.starts_with("//")) {
        value = _prefix + value.substr(2);
        return;
    }
    if (value[0] == '/') {
        value = _prefix + _netLocation + value;
        return;
    }
    // Only what the store can hold: a URL that names its host after "//".
    if (!scheme.empty() && !IsBrowserScheme(scheme) && value.compare(scheme.size(), 3, "://") == 0)
        value = _prefix + WithoutScheme(value, scheme.size());
}

// The value without the scheme, its colon and two more characters (the
// slashes of an absolute URL); without a scheme, without three characters.
std::string ServedLinkMap::WithoutScheme(const std::string& value, std::size_t schemeLength) const {
    return value.substr(std::min(value.size(), schemeLength + 3));
}

ServedPageRewriter::ServedPageRewriter(ByteSink& sink, std::uint32_t channel, std::string_view pageKey)
    : PageLinkScanner(sink), _links(channel, pageKey) {}

void ServedPageRewriter::OnLink(TagId tag, AttributeId, std::string& value) {
    _links.Rewrite(tag, value);
}

std::string RewriteServedPage(std::string_view page, std::uint32_t channel, std::string_view pageKey) {
    StringSink sink;
    ServedPageRewriter rewriter(sink, channel, pageKey);
    rewriter.Feed(page);
    rewriter.Finish();
    return std::move(sink.Text());
}

std::string RewriteServedStyleSheet(std::string_view sheet, std::uint32_t channel,
                                    std::string_view sheetKey) {
    ServedLinkMap links(channel, sheetKey);
    (void)links;
    return std::string(sheet);
}
