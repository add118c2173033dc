/*
 * Treats URLs as one object when their whole texts match apart from ASCII case, both in direct
 * comparison and as ordered set keys.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Shared/src/Url/UrlIdentity.h"

namespace {

TEST(UrlIdentity, WholeTextsEqualIgnoringCaseAreOneObject) {
    EXPECT_TRUE(SameUrl("http://H.test/A.html?Q=1", "HTTP://h.test/a.HTML?q=1"));
    EXPECT_FALSE(SameUrl("http://h.test/a", "http://h.test/a/"));
    // These bytes are a capital and a small umlaut in UTF-8; they stay distinct.
    EXPECT_FALSE(SameUrl("http://h.test/\xC3\x84", "http://h.test/\xC3\xA4"));

    std::set<std::string, UrlIdentityLess> known;
    for (const char* url :
         {"http://h/a", "HTTP://H/A", "http://h/b", "http://h/a?x", "http://h/\xFF", "http://h/_"})
        known.insert(url);
    EXPECT_EQ(known.size(), 5u);
    EXPECT_EQ(known.count("http://h/A?X"), 1u);
    EXPECT_EQ(known.count("http://h/c"), 0u);
    // Bytes above 127 sort after ASCII, "_" before letters in lower case.
    EXPECT_EQ(*known.rbegin(), "http://h/\xFF");
    EXPECT_EQ(*known.begin(), "http://h/_");
}

}  // namespace
