// The gateway keeps pages in their gateway form; a kept form is given only
// for the same path and the same bytes from the handler.

#include <gtest/gtest.h>

#include "tools/kivctl/GatewayPages.h"
#include "tools/kivctl/ServeGateway.h"

namespace {

TEST(GatewayPages, AKeptFormIsGivenOnlyForTheSamePathAndBytes) {
    kivctl::GatewayPages pages;
    const std::string first = "<a href=\"kiv:/0000002A/site.test/a.html\">a</a>";
    const std::string second = "<a href=\"kiv:/0000002A/site.test/b.html\">b</a>";
    const std::string path = "/0000002A/site.test/";
    EXPECT_EQ(pages.WithGatewayLinks(path, first), "<a href=\"/0000002A/site.test/a.html\">a</a>");
    EXPECT_EQ(pages.WithGatewayLinks(path, first), kivctl::WithGatewayLinks(first));
    // A new version of the page under the same path, and the same page under another.
    EXPECT_EQ(pages.WithGatewayLinks(path, second), "<a href=\"/0000002A/site.test/b.html\">b</a>");
    EXPECT_EQ(pages.WithGatewayLinks("/0000002A/site.test/other.html", first), kivctl::WithGatewayLinks(first));
    EXPECT_EQ(pages.WithGatewayLinks(path, first), kivctl::WithGatewayLinks(first));
}

}  // namespace
