/*
 * Checks how an attribute's value becomes the absolute name under which a linked object is looked
 * up, written as host and path without the scheme. Resolving combines the value with the page's
 * own name and refuses values that are not to be changed; normalizing takes the dot segments out
 * of a name. Both work on a string that the caller passes in.
 */
#include "Kiv/src/Export/PageLink.h"

#include <gtest/gtest.h>

namespace {

// Compared as a pointer, so it differs from every expected text, even an empty one.
constexpr const char* kStays = nullptr;

struct ResolveCase {
    const char* value;
    const char* pageUrl;
    const char* link;  // kStays when the value stays as it is
};

TEST(PageLink, ValuesBecomeAbsoluteNamesOrStay) {
    const ResolveCase cases[] = {
        {"b.html", "h/a/p.html", "h/a/b.html"},
        {"/x/y.gif", "h/a/p.html", "h/x/y.gif"},
        {"http://Other/x", "h/a/p.html", "Other/x"},
        {"HTTPS://o/x#f", "h/a/p.html", "o/x#f"},
        {"a&amp;b.html?x=1&amp;y=2", "h/p", "h/a&b.html?x=1&y=2"},
        {"..\\c.html", "h/a/b/p.html", "h/a/c.html"},
        {"./c.html", "h/a/p.html", "h/a/c.html"},
        {"c.html#sec", "h/a/p.html", "h/a/c.html#sec"},
        {"../../../x", "h/a/p.html", "h/x"},
        {"", "h/a/p.html", "h/a/"},
        {"#top", "h/a/p.html", kStays},
        {"mailto:me@h", "h/a/p.html", kStays},
        {"MAILTO:me@h", "h/a/p.html", kStays},
        {"JavaScript:go()", "h/a/p.html", kStays},
        {"ftp://o/x", "h/a/p.html", kStays},
        {"x.html", "h", kStays},
        {"/x", "h", kStays},
    };
    for (const ResolveCase& c : cases) {
        // The preset text shows that a refused value leaves the caller's string alone.
        std::string link = "untouched";
        bool resolved = ResolvePageLink(c.value, c.pageUrl, link);
        if (c.link == kStays) {
            EXPECT_FALSE(resolved) << c.value;
            EXPECT_EQ(link, "untouched");
        } else {
            EXPECT_TRUE(resolved) << c.value;
            EXPECT_EQ(link, c.link) << c.value;
        }
    }
}

TEST(PageLink, NormalizationOfDotSegmentsAndFragments) {
    // The host cannot be removed: "h/../../c" gives "h/c". A slash at the very start does not end
    // that first part, so "/a/../b" keeps "/a" and gives "/a/b". From "#" on, nothing changes.
    const std::pair<const char*, const char*> cases[] = {
        {"h/a/./b", "h/a/b"},       {"h/././b", "h/b"},
        {"h/a/b/../c", "h/a/c"},    {"h/a/b/c/../../d", "h/a/d"},
        {"h/../c", "h/c"},          {"h/../../c", "h/c"},
        {"/../x", "/../x"},         {"/../a/../b", "/../b"},
        {"/a/../b", "/a/b"},        {"h//a/../b", "h//a/b"},
        {"h/a/..b/c", "h/a/..b/c"}, {"h/a/b#f", "h/a/b#f"},
        {"h/a#f/b", "h/a#f/b"},     {"h#f", "h#f"},
        {"h/./a#./b", "h/a#./b"},   {"h/a/../b#x/../y", "h/b#x/../y"},
    };
    for (const auto& [link, normalized] : cases) {
        std::string text = link;
        NormalizePageLink(text);
        EXPECT_EQ(text, normalized) << link;
    }
}

}  // namespace
