/*
 * Decides which site and which server a URL belongs to. A site key is the last two labels of the
 * host and ignores scheme, credentials and port, while a host key pairs the host with its port.
 */
#include <gtest/gtest.h>

#include "Shared/src/Url/HostKey.h"
#include "Shared/src/Url/LeadingNumber.h"
#include "Shared/src/Url/Site.h"

namespace {

// Empty labels count as labels: "a..b" has "a", "" and "b", so its last two give ".b".
TEST(SiteKey, IsTheLastTwoLabelsOfTheHost) {
    const struct {
        const char* host;
        const char* key;
    } cases[] = {
        {"h.news.site.test", "site.test"},
        {"news.site.test", "site.test"},
        {"site.test", "site.test"},
        {"localhost", "localhost"},
        {".test", ".test"},
        {"a..b", ".b"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SiteKeyOfHost(c.host), c.key) << c.host;
    EXPECT_EQ(SiteKey("http://user:pw@news.site.test:81/x.html"), "site.test");
}

TEST(IsOffSite, ComparesSiteKeysIgnoringCase) {
    EXPECT_FALSE(IsOffSite("http://a.site.test/x", SiteKey("http://B.Site.Test/")));
    EXPECT_FALSE(IsOffSite("https://site.test:8443/", "site.test"));
    EXPECT_TRUE(IsOffSite("http://other.test/x", "site.test"));
    // The key here is "test.evil"; having "site.test" at the front of the host is not enough.
    EXPECT_TRUE(IsOffSite("http://site.test.evil/x", "site.test"));
    EXPECT_TRUE(IsOffSite("relative.html", "site.test"));
}

// An empty port takes the scheme's default, but "abc" reads as 0. Large numbers keep their low 16
// bits: 4294967377 is 2^32 + 81 and gives 81.
TEST(HostKey, PortIsTheWrittenNumberOrTheSchemeDefault) {
    const struct {
        const char* url;
        const char* host;
        std::uint16_t port;
    } cases[] = {
        {"http://H.test/x", "H.test", 80},           {"https://h.test/x", "h.test", 443},
        {"http://h.test:8080/x", "h.test", 8080},    {"http://h.test:/x", "h.test", 80},
        {"http://u:p@h.test:81", "h.test", 81},      {"http://h.test:99999/", "h.test", 34463},
        {"http://h.test:65536/", "h.test", 0},       {"http://h.test:abc/", "h.test", 0},
        {"http://h.test:12ab/", "h.test", 12},       {"gopher://h.test/", "h.test", 0},
        {"http://h.test:4294967377/", "h.test", 81},
    };
    for (const auto& c : cases) {
        HostKey key = HostKeyOf(c.url);
        EXPECT_EQ(key.host, c.host) << c.url;
        EXPECT_EQ(key.port, c.port) << c.url;
    }
    EXPECT_TRUE(HostKeyOf("http://H.Test/a").SameAs(HostKeyOf("http://h.test:80/b")));
    EXPECT_FALSE(HostKeyOf("http://h.test/").SameAs(HostKeyOf("https://h.test/")));
}

TEST(LeadingDecimal, ReadsLikeAtoiWithoutOverflow) {
    EXPECT_EQ(LeadingDecimal(" +42x"), 42u);
    // A minus sign negates in unsigned 32-bit arithmetic, so -1 wraps to the largest value.
    EXPECT_EQ(LeadingDecimal("-1"), 0xFFFFFFFFu);
    EXPECT_EQ(LeadingDecimal("x1"), 0u);
    EXPECT_EQ(LeadingDecimal(""), 0u);
    // Ten thousand digits must wrap the same way in both functions, down to the low 16 bits.
    EXPECT_EQ(LeadingDecimal(std::string(10000, '9')) % 65536, PortNumber(std::string(10000, '9')));
    EXPECT_EQ(LeadingDecimal(u"123"), 123u);
}

}  // namespace
