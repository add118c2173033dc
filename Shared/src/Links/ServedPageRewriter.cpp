#include "Shared/src/Links/ServedPageRewriter.h"

#include <algorithm>

#include "Shared/src/Links/LinkValue.h"
#include "Shared/src/Links/SrcsetCandidates.h"
#include "Shared/src/Links/StyleElement.h"
#include "Shared/src/Links/StyleReferences.h"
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
    value = std::string(TrimLinkSpace(value));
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

// Each span of text, in ascending order, is rewritten as a link in its place.
void ServedLinkMap::RewriteSpans(std::string& text, const std::vector<TextSpan>& spans) const {
    std::string out;
    std::size_t copied = 0;
    for (const TextSpan& span : spans) {
        std::string url = text.substr(span.offset, span.length);
        Rewrite(TagId::eNone, url);
        out.append(text, copied, span.offset - copied);
        out += url;
        copied = span.offset + span.length;
    }
    out.append(text, copied);
    text = std::move(out);
}

// Each candidate's URL is rewritten; its descriptors and the commas between
// candidates stay.
void ServedLinkMap::RewriteCandidates(std::string& candidates) const {
    std::vector<TextSpan> spans;
    for (const SrcsetCandidate& candidate : SplitSrcset(candidates))
        spans.push_back({candidate.offset, candidate.length});
    RewriteSpans(candidates, spans);
}

// The references are rewritten as they are written, escapes and all, so
// that a rewritten one stays valid where it stands.
void ServedLinkMap::RewriteStyle(std::string& style) const {
    std::vector<TextSpan> spans;
    for (const StyleReference& reference : FindStyleReferences(style))
        spans.push_back(WithoutEntityQuotes(style, {reference.offset, reference.length}));
    RewriteSpans(style, spans);
}

void ServedPageRewriter::OnLink(TagId tag, AttributeId attribute, std::string& value) {
    switch (attribute) {
        case AttributeId::eRel:
            break;
        case AttributeId::eSrcset:
            _links.RewriteCandidates(value);
            break;
        case AttributeId::eStyle:
            _links.RewriteStyle(value);
            break;
        default:
            _links.Rewrite(tag, value);
            break;
    }
}

namespace {

// The page with the text of its style elements rewritten.
std::string WithServedStyleElements(std::string page, const ServedLinkMap& links) {
    std::string out;
    std::size_t copied = 0;
    for (StyleElementText style = FindStyleElement(page, 0); style.Found();
         style = FindStyleElement(page, style.end)) {
        std::string text = page.substr(style.begin, style.end - style.begin);
        links.RewriteStyle(text);
        out.append(page, copied, style.begin - copied);
        out += text;
        copied = style.end;
    }
    if (copied == 0)
        return page;
    out.append(page, copied);
    return out;
}

}  // namespace

std::string RewriteServedPage(std::string_view page, std::uint32_t channel, std::string_view pageKey) {
    StringSink sink;
    ServedPageRewriter rewriter(sink, channel, pageKey);
    rewriter.Feed(page);
    rewriter.Finish();
    return WithServedStyleElements(std::move(sink.Text()), ServedLinkMap(channel, pageKey));
}

std::string RewriteServedStyleSheet(std::string_view sheet, std::uint32_t channel,
                                    std::string_view sheetKey) {
    std::string served(sheet);
    ServedLinkMap(channel, sheetKey).RewriteStyle(served);
    return served;
}
