/*
 * Builds the index page as one string from constant markup and the channels' rows. BuildIndexPage
 * sorts the rows by the user's order, then writes for each its number, its link from RootLink and
 * its name. Names and links come from outside the markup, so they pass through HtmlText or
 * HtmlAttributeText, which share AppendEscaped. Nothing is kept between calls.
 */
#include "handler/IndexPage.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "Shared/src/Url/ChannelPrefix.h"
#include "Shared/src/Url/SchemePrefix.h"
#include "WinLib2/Text.h"
#include "handler/MakerSettings.h"

namespace {

// Both pictures link back to kiv:index with a click position in the query; ServeIndex passes the
// requested path to ActivateKiv before it builds the page again.
constexpr std::string_view kHeader =
    "<html><head><meta name=\"HandheldFriendly\" content=\"True\"><title>Larkvale</title></head>"
    "<body bgcolor=\"0B1483\" text=\"000000\" link=\"0000FF\" vlink=\"0000FF\" alink=\"0000FF\"><center>"
    "<a href=\"kiv:index?ActivateKiv.x=30&ActivateKiv.y=25\"><img src=\"kiv:top-sync.gif\"></a>"
    "<a href=\"kiv:index?ActivateKiv.x=125&ActivateKiv.y=25\"><img src=\"kiv:top-activate.gif\"></a></center>"
    "<center><table bgcolor=\"FFFFFF\" border=\"0\" width=\"208\">";
// The row template, cut at its three placeholders $CHANNELNO$,
// $CHANNELROOT$ and $CHANNELNAME$.
constexpr std::string_view kRowStart = "<tr><td width=\"30\" align=\"right\"><b>";
constexpr std::string_view kRowAfterNumber = ".</b></td><td><a href=\"";
constexpr std::string_view kRowAfterRoot = "\">";
constexpr std::string_view kRowEnd = "</a></td></tr>";
constexpr std::string_view kEmptyList = "<tr><td align=\"center\">No channels to browse</td></tr>";
constexpr std::string_view kFooter =
    "</table></center><center><img src=\"kiv:bottom.gif\"></center><font font size=\"-1\" color=\"FFFFFF\">"
    "<center>You can find more channels for Larkvale on our portal: ";
constexpr std::string_view kAfterPortal = "</center><br><center>";
constexpr std::string_view kEnd = "</center></font></body></html>";

// Where id stands in the order; channels outside it rank after all others.
std::size_t Rank(ChannelId id, const std::vector<ChannelId>& order) {
    // For the order {7, 3}, channel 7 ranks 0, channel 3 ranks 1, and channel 9 gets the largest
    // size_t. The search is linear and runs twice for each comparison of the sort.
    auto at = std::find(order.begin(), order.end(), id);
    return at == order.end() ? std::numeric_limits<std::size_t>::max()
                             : static_cast<std::size_t>(at - order.begin());
}

void AppendEscaped(std::string& out, char c) {
    switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        // Needed for links, which stand inside a double-quoted href that a bare quote would end.
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
    }
}

void AppendReference(std::string& out, char32_t codePoint) {
    out += "&#";
    out += Win::DecimalText(codePoint);
    out += ';';
}

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

// The result is pure ASCII, so names show correctly whatever character set the page is read in.
std::string HtmlText(std::u16string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t unit = text[i];
        if (unit < 0x80) {
            AppendEscaped(out, static_cast<char>(unit));
        } else if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // Joins a surrogate pair into one code point: 0xD83D 0xDE00 gives 0x10000 + 0xF400 +
            // 0x200 = 0x1F600, written as "&#128512;".
            AppendReference(out,
                            0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            // Passes over the low half just used, which would otherwise be written again as a lone
            // surrogate.
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            AppendReference(out, 0xFFFD);
        } else {
            AppendReference(out, unit);
        }
    }
    return out;
}

std::string HtmlAttributeText(std::string_view text) {
    std::string out;
    for (char c : text)
        AppendEscaped(out, c);
    return out;
}

std::string RootLink(const IndexRow& row) {
    return ChannelPrefix(row.id) + StripValidScheme(Win::ToNarrow(row.url));
}

std::string BuildIndexPage(std::vector<IndexRow> rows, const std::vector<ChannelId>& order) {
    // The sort is stable, so channels missing from the order, which all share one rank, keep the
    // sequence in which they came.
    std::stable_sort(rows.begin(), rows.end(), [&order](const IndexRow& a, const IndexRow& b) {
        return Rank(a.id, order) < Rank(b.id, order);
    });
    std::string page(kHeader);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        page += kRowStart;
        // The number shown is the place in the sorted list, counted from 1, and not the channel's
        // id.
        page += Win::DecimalText(static_cast<std::int64_t>(i + 1));
        page += kRowAfterNumber;
        // The link is escaped after it is put together, so an "&" in the channel's URL becomes
        // "&amp;" and the engine reads it back as "&".
        page += HtmlAttributeText(RootLink(rows[i]));
        page += kRowAfterRoot;
        page += HtmlText(rows[i].name);
        page += kRowEnd;
    }
    if (rows.empty())
        page += kEmptyList;
    page += kFooter;
    page += kPortalAddress;
    page += kAfterPortal;
    page += kMakerNotice;
    page += kEnd;
    return page;
}
