/*
 * Takes channel addresses as a user might type them, splits them into parts and builds the form
 * that is stored. SplitChannelUrl accepts any text and fills in "/" for a missing path, whereas
 * NormalizeChannelUrl may refuse and then leaves its output as it was. Both are run on narrow and
 * wide text with one table, so the two versions must agree. The last tests cover the neighbouring
 * helpers that cut the scheme from a URL.
 */
#include <gtest/gtest.h>

#include "Shared/src/Channel/ChannelUrl.h"
#include "Shared/src/Store/ObjectName.h"
#include "Shared/src/Url/SchemePrefix.h"
#include "WinLib2/Text.h"

namespace {

// The prefix runs through the first "//" whatever stands before it, and the last "@" ends the user
// info. Ports keep their low 16 bits: 99999 - 65536 = 34463. A port without digits gives 0.
TEST(SplitChannelUrl, SplitsPrefixUserInfoHostPortAndPath) {
    const struct {
        const char* typed;
        const char* prefix;
        const char* userInfo;
        const char* host;
        std::uint16_t port;
        const char* path;
    } cases[] = {
        {"h.a.test", "", "", "h.a.test", 0, "/"},
        {"user@h.a.test:8080/x", "", "user", "h.a.test", 8080, "/x"},
        {"HTTPS://u:p@w@h:443/a/b?c", "HTTPS://", "u:p@w", "h", 443, "/a/b?c"},
        {"ftp://a/b", "ftp://", "", "a", 0, "/b"},
        {"h:99999", "", "", "h", 34463, "/"},
        {"h:abc/x", "", "", "h", 0, "/x"},
        {"h:/x", "", "", "h", 0, "/x"},
        {"[::1]:81/", "", "", "[::1]", 81, "/"},
        {"", "", "", "", 0, "/"},
        {"a//b//c", "a//", "", "b", 0, "//c"},
    };
    for (const auto& c : cases) {
        SplitUrl split = SplitChannelUrl(c.typed);
        EXPECT_EQ(split.prefix, c.prefix) << c.typed;
        EXPECT_EQ(split.userInfo, c.userInfo) << c.typed;
        EXPECT_EQ(split.host, c.host) << c.typed;
        EXPECT_EQ(split.port, c.port) << c.typed;
        EXPECT_EQ(split.path, c.path) << c.typed;
        SplitUrlW wide = SplitChannelUrl(std::u16string_view(Win::Widen(c.typed)));
        EXPECT_EQ(wide.prefix, Win::Widen(c.prefix)) << c.typed;
        EXPECT_EQ(wide.userInfo, Win::Widen(c.userInfo)) << c.typed;
        EXPECT_EQ(wide.host, Win::Widen(c.host)) << c.typed;
        EXPECT_EQ(wide.port, c.port) << c.typed;
        EXPECT_EQ(wide.path, Win::Widen(c.path)) << c.typed;
    }
    EXPECT_TRUE(SplitChannelUrl("HtTp://h").PrefixIs("http://"));
    EXPECT_FALSE(SplitChannelUrl("http:/h").PrefixIs("http://"));
    // The wide comparison also folds case outside ASCII.
    EXPECT_TRUE(SplitChannelUrl(u"\u00C4://h").PrefixIs(u"\u00E4://"));
}

TEST(NormalizeChannelUrl, GivesTheStoredFormOrNothing) {
    const struct {
        const char* typed;
        const char* stored;  // nullptr: yields nothing
    } cases[] = {
        {"h.a.test", "http://h.a.test/"},
        {"user@h.a.test:8080/x", "http://h.a.test:8080/x"},
        {"ftp://a/b", nullptr},
        {"HTTP://H.A.test/X", "http://H.A.test/X"},
        {"hTTpS://u:p@h:443/a?b#c", "https://h:443/a?b#c"},
        {"https://h:0/", "https://h/"},
        {"h:99999", "http://h:34463/"},
        {"h:abc", "http://h/"},
        {"//h/x", nullptr},
        {"mailto:x@y", "http://y/"},
        {"", "http:///"},
    };
    for (const auto& c : cases) {
        // The preset text shows that a refused address does not touch the output.
        std::string stored = "kept";
        std::u16string storedWide = u"kept";
        EXPECT_EQ(NormalizeChannelUrl(std::string_view(c.typed), stored), c.stored != nullptr) << c.typed;
        EXPECT_EQ(NormalizeChannelUrl(std::u16string_view(Win::Widen(c.typed)), storedWide),
                  c.stored != nullptr)
            << c.typed;
        EXPECT_EQ(stored, c.stored ? c.stored : "kept") << c.typed;
        EXPECT_EQ(storedWide, Win::Widen(c.stored ? c.stored : "kept")) << c.typed;
    }
}

TEST(ObjectName, IsTheUrlAfterItsFirstDoubleSlash) {
    EXPECT_EQ(ObjectName("http://news.site.test/index.html"), "news.site.test/index.html");
    EXPECT_EQ(ObjectName("x//y//z"), "y//z");
    EXPECT_EQ(ObjectName("news.site.test/"), "news.site.test/");
}

// "a b" is no valid scheme because of its blank, and an empty one before "//" does not count
// either, so both texts come back whole.
TEST(SchemePrefix, StripRemovesOnlyASchemeFollowedByTwoSlashes) {
    EXPECT_EQ(StripValidScheme("https://h/x"), "h/x");
    EXPECT_EQ(StripValidScheme("a b://h/x"), "a b://h/x");
    EXPECT_EQ(StripValidScheme("http:/h"), "http:/h");
    EXPECT_EQ(StripValidScheme("//h/x"), "//h/x");
    EXPECT_EQ(StripValidScheme("h/x"), "h/x");
}

}  // namespace
