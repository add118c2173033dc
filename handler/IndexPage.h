#pragma once
// The generated index page: every channel that the store yields, linked to
// its start page in the store, sorted by the user's channel order, under
// the banner whose pictures ask Kiv to synchronize or come to the front.
// Values only; thread-safe.

#include <string>
#include <vector>

#include "Shared/src/Channel/ChannelId.h"

// One channel as the page lists it.
struct IndexRow {
    ChannelId id = 0;
    std::u16string name;
    std::u16string url;  // the channel's start URL with its scheme
};

// The page for rows in the order of order (channels missing from it last).
std::string BuildIndexPage(std::vector<IndexRow> rows, const std::vector<ChannelId>& order);

// The channel's start page in the store: its prefix and its URL without a
// valid scheme and "://".
std::string RootLink(const IndexRow& row);

// Text for the page's markup: ASCII as it is but for "&", "<", ">" and the
// double quote, which become entities, and every other character the numeric
// reference of its code point (a lone surrogate gives U+FFFD).
std::string HtmlText(std::u16string_view text);
// The same for 8-bit text whose bytes above 127 are left alone (a URL).
std::string HtmlAttributeText(std::string_view text);
