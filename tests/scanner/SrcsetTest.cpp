/*
 * Runs srcset values through SplitSrcset and compares the URLs cut out of them with those
 * expected.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Shared/src/Links/SrcsetCandidates.h"

namespace {

std::vector<std::string> Urls(std::string_view value) {
    std::vector<std::string> urls;
    // Offsets count from the start of the value, so the URL must be cut from the same text that
    // was split.
    for (const SrcsetCandidate& candidate : SplitSrcset(value))
        urls.emplace_back(value.substr(candidate.offset, candidate.length));
    return urls;
}

// A comma inside a URL belongs to it, so "a.png,b.png" is one URL, while the comma before the
// space in "a.png, b.png" ends the first. Commas in parentheses do not split, so one never closed
// swallows the rest.
TEST(SplitSrcset, GivesEachCandidatesUrlAsBrowsersSplitThem) {
    const struct {
        const char* value;
        std::vector<std::string> urls;
    } cases[] = {
        {"a.png", {"a.png"}},
        {"a.png 1x, b.png 2x", {"a.png", "b.png"}},
        {" \n\ta.png  480w ,\r\fb.png\t800w  ", {"a.png", "b.png"}},
        {"a.png,b.png", {"a.png,b.png"}},
        {"a.png, b.png", {"a.png", "b.png"}},
        {"a.png,, b.png,,,", {"a.png", "b.png"}},
        {",,, a.png 2x", {"a.png"}},
        {"x,y.png 1x, z.png", {"x,y.png", "z.png"}},
        {"a.png (max-width: 600px, 2x) 1x, b.png", {"a.png", "b.png"}},
        {"a.png (never closed, b.png", {"a.png"}},
        {"a.png 1x 2x junk, b.png", {"a.png", "b.png"}},
        {"data:image/png;base64,iVBOR 1x, c.png 2x", {"data:image/png;base64,iVBOR", "c.png"}},
        {"", {}},
        {" , ,", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Urls(c.value), c.urls) << c.value;
}

}  // namespace
