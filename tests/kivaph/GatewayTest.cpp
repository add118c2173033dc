/*
 * Checks the gateway's pure rules on plain strings, with no process or socket: which Host values
 * are its own, which requests come from other sites, and how kiv: URLs and gateway paths turn into
 * each other. The first and last tests run tables of cases, and a failure prints the case's input.
 */
#include <gtest/gtest.h>

#include "tools/kivctl/ServeGateway.h"

namespace {

TEST(Gateway, KnowsItsOwnHostAlsoWhereTheBrowserLeavesOutTheDefaultPort) {
    struct Case {
        const char* host;
        int port;
        bool ours;
    };
    // A host without a port counts only on port 80, the default of HTTP. Names match in any letter
    // case, but 08711 is refused although its value is 8711.
    const Case cases[] = {
        {"127.0.0.1:8711", 8711, true},
        {"LocalHost:8711", 8711, true},
        {"127.0.0.1", 80, true},
        {"localhost", 80, true},
        {"127.0.0.1:80", 80, true},
        {"127.0.0.1", 8711, false},
        {"127.0.0.1:8712", 8711, false},
        {"127.0.0.1:08711", 8711, false},
        {"evil.example", 80, false},
        {"evil.example:80", 80, false},
        {"127.0.0.1.evil:80", 80, false},
        {"", 80, false},
        {":80", 80, false},
        {"x127.0.0.1:8711", 8711, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kivctl::IsGatewayHost(c.host, c.port), c.ours) << c.host << " on " << c.port;
}

TEST(Gateway, RefusesWhatOtherSitesAskForAndAnswersTheUserAndItsOwnPages) {
    // These are values of the Sec-Fetch-Site header; "none" is sent when the user opens the
    // address directly.
    EXPECT_TRUE(kivctl::IsCrossSiteRequest("cross-site"));
    EXPECT_TRUE(kivctl::IsCrossSiteRequest("Same-Site"));
    EXPECT_FALSE(kivctl::IsCrossSiteRequest("same-origin"));
    EXPECT_FALSE(kivctl::IsCrossSiteRequest("none"));
    EXPECT_FALSE(kivctl::IsCrossSiteRequest("")) << "clients that are no browser send nothing";
}

TEST(Gateway, PathsStayOnTheGatewayAndInOneHeaderValue) {
    struct Case {
        const char* kivUrl;
        const char* path;
    };
    // Browsers read a path that starts with two slashes, or with backslashes in their place, as
    // another host, so one slash is left. Line breaks become %0D%0A and cannot start a second
    // header.
    const Case cases[] = {
        {"kiv:index?ActivateKiv.x=30&ActivateKiv.y=25", "/index?ActivateKiv.x=30&ActivateKiv.y=25"},
        {"KIV:/0000002A/news.site.test/a.html", "/0000002A/news.site.test/a.html"},
        {"kiv://evil.test/x", "/evil.test/x"},
        {"kiv:\\\\evil.test/x", "/evil.test/x"},
        {"kiv:/2A/a b\r\nSet-Cookie: x\x7F", "/2A/a%20b%0D%0ASet-Cookie:%20x%7F"},
        {"kiv:", "/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kivctl::GatewayPath(c.kivUrl), c.path) << c.kivUrl;
    // A path with a further slash keeps its leading one; a single name loses it.
    EXPECT_EQ(kivctl::KivUrlOfPath("/2a/news.site.test/"), "kiv:/2a/news.site.test/");
    EXPECT_EQ(kivctl::KivUrlOfPath("/bottom.gif"), "kiv:bottom.gif");
    EXPECT_EQ(kivctl::KivUrlOfPath("/index?x=1"), "kiv:index?x=1");
}

}  // namespace
