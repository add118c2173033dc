#pragma once
// Rewrites the links of a page that Kivaph serves so that following them
// stays inside the store: absolute links, root-relative links and the
// document's base become kiv: paths under the channel prefix; relative
// links are left to resolve against the page's own kiv: URL. Holds a
// reference to the sink, which must remain live while it is used. Not
// thread-safe.

#include <cstdint>
#include <string>
#include <string_view>

#include "Shared/src/Links/PageLinkScanner.h"

class ServedPageRewriter final : public PageLinkScanner {
public:
    // pageKey is the page's store key: its URL without "http://".
    ServedPageRewriter(ByteSink& sink, std::uint32_t channel, std::string_view pageKey);

private:
    void OnLink(TagId tag, AttributeId attribute, std::string& value) override;
    std::string WithoutScheme(const std::string& value, std::size_t schemeLength) const;

    std::string _prefix;       // the channel prefix
    std::string _netLocation;  // the page's host and port, as the store's keys name them
    bool _topOfSite;           // the key holds exactly one "/"
};

// The served form of a whole page.
std::string RewriteServedPage(std::string_view page, std::uint32_t channel, std::string_view pageKey);
