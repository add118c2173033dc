/*
 * Splits URLs into components and a net location into host, port and credentials, by position of
 * the separators and without judging whether the parts make sense. Two tables give the expected
 * pieces, and each is run through the narrow and the wide functions. ExtractScheme and DefaultPort
 * are tested on their own at the end.
 */
#include <gtest/gtest.h>

#include "Shared/src/Url/UrlParts.h"
#include "WinLib2/Text.h"

namespace {

struct PartsCase {
    const char* text;
    const char* scheme;
    const char* netLocation;
    const char* path;
    const char* parameters;
    const char* query;
    const char* fragment;
};

const PartsCase kPartsCases[] = {
    {"http://h.a.test:8080/x/y.html;p?q=1#top", "http", "h.a.test:8080", "/x/y.html", "p", "q=1", "top"},
    {"mailto:x@y", "mailto", "", "x@y", "", "", ""},
    {"a b:c", "", "", "a b:c", "", "", ""},
    {"//host", "", "host", "", "", "", ""},
    {"", "", "", "", "", "", ""},
    {":x", "", "", ":x", "", "", ""},
    {"http://", "http", "", "", "", "", ""},
    {"http:/x", "http", "", "/x", "", "", ""},
    {"a#b:c", "", "", "a", "", "", "b:c"},
    {"x.y+z-1:rest", "x.y+z-1", "", "rest", "", "", ""},
    {"p;a?b;c#", "", "", "p", "a", "b;c", ""},
    {"http://h?q", "http", "h?q", "", "", "", ""},
    {"http://h/?#", "http", "h", "/", "", "", ""},
    {"a?;", "", "", "a", "", ";", ""},
};

TEST(ParseUrl, SplitsIntoTheSevenComponents) {
    for (const PartsCase& c : kPartsCases) {
        UrlParts parts = ParseUrl(c.text);
        // The seventh component is the input itself, unchanged.
        EXPECT_EQ(parts.whole, c.text);
        EXPECT_EQ(parts.scheme, c.scheme) << c.text;
        EXPECT_EQ(parts.netLocation, c.netLocation) << c.text;
        EXPECT_EQ(parts.path, c.path) << c.text;
        EXPECT_EQ(parts.parameters, c.parameters) << c.text;
        EXPECT_EQ(parts.query, c.query) << c.text;
        EXPECT_EQ(parts.fragment, c.fragment) << c.text;
    }
}

TEST(ParseUrl, WideTextFollowsTheSameRules) {
    for (const PartsCase& c : kPartsCases) {
        UrlPartsW parts = ParseUrl(std::u16string_view(Win::Widen(c.text)));
        EXPECT_EQ(parts.whole, Win::Widen(c.text));
        EXPECT_EQ(parts.scheme, Win::Widen(c.scheme)) << c.text;
        EXPECT_EQ(parts.netLocation, Win::Widen(c.netLocation)) << c.text;
        EXPECT_EQ(parts.path, Win::Widen(c.path)) << c.text;
        EXPECT_EQ(parts.parameters, Win::Widen(c.parameters)) << c.text;
        EXPECT_EQ(parts.query, Win::Widen(c.query)) << c.text;
        EXPECT_EQ(parts.fragment, Win::Widen(c.fragment)) << c.text;
    }
    // Characters that do not fit in one byte must come through the split intact.
    EXPECT_EQ(ParseUrl(u"http://\u017e.test/\u0165").netLocation, u"\u017e.test");
}

struct LocationCase {
    const char* text;
    const char* host;
    const char* port;
    const char* user;
    const char* password;
};

// After the last "@", the first colon starts the port, which stays text: "host:x:y" gives "x:y".
// Before it, the first colon parts user from password, so "user:p@ss" gives the password "p@ss".
const LocationCase kLocationCases[] = {
    {"user:p@ss@host:81", "host", "81", "user", "p@ss"},
    {"host", "host", "", "", ""},
    {"host:", "host", "", "", ""},
    {"@host", "host", "", "", ""},
    {"user@host", "host", "", "user", ""},
    {"user:@host:x:y", "host", "x:y", "user", ""},
    {":pw@:8080", "", "8080", "", "pw"},
    {"", "", "", "", ""},
};

TEST(ParseNetLocation, TheLastAtSignEndsTheCredentials) {
    for (const LocationCase& c : kLocationCases) {
        NetLocation location = ParseNetLocation(c.text);
        EXPECT_EQ(location.host, c.host) << c.text;
        EXPECT_EQ(location.port, c.port) << c.text;
        EXPECT_EQ(location.user, c.user) << c.text;
        EXPECT_EQ(location.password, c.password) << c.text;
        NetLocationW wide = ParseNetLocation(std::u16string_view(Win::Widen(c.text)));
        EXPECT_EQ(wide.host, Win::Widen(c.host)) << c.text;
        EXPECT_EQ(wide.port, Win::Widen(c.port)) << c.text;
        EXPECT_EQ(wide.user, Win::Widen(c.user)) << c.text;
        EXPECT_EQ(wide.password, Win::Widen(c.password)) << c.text;
    }
}

// The scheme keeps its written case. An empty one, or one with a character such as "/" or "#"
// before the colon, yields an empty result.
TEST(ExtractScheme, LooksBeforeAnyFragmentIsCut) {
    EXPECT_EQ(ExtractScheme("HTTP://Other/x#f"), "HTTP");
    EXPECT_EQ(ExtractScheme("javascript:go()"), "javascript");
    EXPECT_EQ(ExtractScheme("/x:y"), "");
    EXPECT_EQ(ExtractScheme(":x"), "");
    EXPECT_EQ(ExtractScheme("x.html"), "");
    // The colon inside the fragment is found: "a#b" is no scheme.
    EXPECT_EQ(ExtractScheme("a#b:c"), "");
}

// 0 means that no default is known, which callers must tell from a real port.
TEST(DefaultPort, KnowsHttpHttpsAndFtpInAnyCase) {
    EXPECT_EQ(DefaultPort("http"), 80);
    EXPECT_EQ(DefaultPort("HTTPS"), 443);
    EXPECT_EQ(DefaultPort("Ftp"), 21);
    EXPECT_EQ(DefaultPort("gopher"), 0);
    EXPECT_EQ(DefaultPort(""), 0);
}

}  // namespace
