#pragma once
// Rewrites the links of a page that Kivaph serves so that following them
// stays inside the store: absolute links, root-relative links and the
// document's base become kiv: paths under the channel prefix; relative
// links are left to resolve against the page's own kiv: URL. The URLs of
// srcset candidates and the references of style attributes, of style
// elements and of the style sheets that Kivaph serves get the same
// treatment. Holds a
// reference to the sink, which must remain live while it is used. Not
// thread-safe.

#include <cstdint>
#include <string>
#include <string_view>

#include <vector>

#include "Shared/src/Links/PageLinkScanner.h"
#include "Shared/src/Links/StyleElement.h"

// How one link value of a served object is rewritten, for the object's
// store key. Values only; thread-safe.
class ServedLinkMap {
public:
    // key is the object's store key: its URL without "http://".
    ServedLinkMap(std::uint32_t channel, std::string_view key);

    // Rewrites value in place, without the blanks around it; tag tells a
    // base element's value apart.
    void Rewrite(TagId tag, std::string& value) const;
    // Rewrites the URLs of a srcset's candidates in place.
    void RewriteCandidates(std::string& candidates) const;
    // Rewrites the references of style text (a sheet, a style element's
    // text or a style attribute) in place.
    void RewriteStyle(std::string& style) const;

private:
    std::string WithoutScheme(const std::string& value, std::size_t schemeLength) const;
    void RewriteSpans(std::string& text, const std::vector<TextSpan>& spans) const;

    std::string _prefix;       // the channel prefix
    std::string _netLocation;  // the object's host and port, as the store's keys name them
    bool _topOfSite;           // the key holds exactly one "/"
};

class ServedPageRewriter final : public PageLinkScanner {
public:
    // pageKey is the page's store key: its URL without "http://".
    ServedPageRewriter(ByteSink& sink, std::uint32_t channel, std::string_view pageKey);

private:
    void OnLink(TagId tag, AttributeId attribute, std::string& value) override;

    ServedLinkMap _links;
};

// The served form of a whole page: its links, then the references in the
// text of its style elements.
std::string RewriteServedPage(std::string_view page, std::uint32_t channel, std::string_view pageKey);

// The served form of a whole style sheet stored under sheetKey: its
// references rewritten as a page's links are.
std::string RewriteServedStyleSheet(std::string_view sheet, std::uint32_t channel, std::string_view sheetKey);
