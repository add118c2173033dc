/*
 * Resolves a link against the URL of its page, and removes "." and ".." segments from paths.
 * ResolveUrl returns one side whole when the link has a scheme or when either side is empty,
 * fragment included; in the other cases it joins parts and drops the fragment.
 */
#include <gtest/gtest.h>

#include "Shared/src/Url/UrlResolve.h"

namespace {

// "../c.html" is joined to the base folder as "/a/b/../c.html" and reduces to "/a/c.html". A path
// starting with "/" is taken without reduction, so its dots remain. A link of parameters alone
// drops the base's query.
TEST(ResolveUrl, FollowsRfc1808) {
    const struct {
        const char* link;
        const char* base;
        const char* result;
    } cases[] = {
        {"../c.html", "http://h/a/b/d.html", "http://h/a/c.html"},
        {"c.html", "http://h", "http://h/c.html"},
        {"?x=1", "http://h/a/p.html;k", "http://h/a/p.html;k?x=1"},
        {"b.html#f", "http://h/a/", "http://h/a/b.html"},
        {"HTTP://Other/x#f", "http://h/a/", "HTTP://Other/x#f"},
        {"", "http://h/a/b.html#f", "http://h/a/b.html#f"},
        {"x.html", "", "x.html"},
        {"/root.html", "http://h/a/b.html", "http://h/root.html"},
        {"/./x/../y", "http://h/a/b.html", "http://h/./x/../y"},
        {"//other/x", "https://h/a/b.html", "https://other/x"},
        {"#top", "http://h/a/b.html?q", "http://h/a/b.html?q"},
        {";p2", "http://h/a/b.html;p?q", "http://h/a/b.html;p2"},
        {"?q2", "http://h/a/b.html;p?q", "http://h/a/b.html;p?q2"},
        {"./", "http://h/a/b.html", "http://h/a/"},
        {"../../../x", "http://h/a/b.html", "http://h/x"},
        {"x", "http://u:p@h:81/a/b?q", "http://u:p@h:81/a/x"},
        {"x", "nobase", ":///x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolveUrl(c.link, c.base), c.result) << c.link << " against " << c.base;
}

// Surplus ".." segments vanish at the root, and names such as "..b" or "..." are ordinary
// segments.
TEST(RemoveDotSegments, RemovesCompleteSegmentsOnly) {
    const struct {
        const char* path;
        const char* result;
    } cases[] = {
        {"/a/./b/.", "/a/b/"},
        {"/../x", "/x"},
        {"/a/..b/c", "/a/..b/c"},
        {"/a/b/../c", "/a/c"},
        {"/a/b/..", "/a/"},
        {"/a/././b", "/a/b"},
        {"/./.", "/"},
        {"/a/b/c/../../d", "/a/d"},
        {"/a/../../x", "/x"},
        {"a/../b", "/b"},
        {"/..", ""},
        {"/...", "/..."},
        {"/..../..", "/"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RemoveDotSegments(c.path), c.result) << c.path;
}

TEST(RemoveDotSegments, ManySegmentsTerminate) {
    std::string path;
    for (int i = 0; i < 2000; ++i)
        path = "/a" + path + "/..";
    EXPECT_EQ(RemoveDotSegments(path), "/");
}

}  // namespace
