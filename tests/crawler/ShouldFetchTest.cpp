/*
 * Pins down which objects the crawl settings let through, judged by level, kind bits, options and,
 * where given, a known length. Limits builds settings with small limits, so that the table and the
 * direct calls can sit exactly on the borders. No server or store takes part.
 */
#include <gtest/gtest.h>

#include "Kiv/src/Crawler/CrawlSettings.h"

namespace {

// The limits are exclusive: a page at level 1 passes and one at level 2 does not, and an image of
// 999 passes while one of 1000 does not.
CrawlSettings Limits(std::uint32_t options) {
    CrawlSettings settings;
    settings.options = options;
    settings.maxLevel = 2;
    settings.maxOffSiteLevel = 1;
    settings.maxImageSize = 1000;
    settings.maxFileSize = 5000;
    return settings;
}

struct Case {
    const char* what;
    std::uint32_t options;
    std::uint32_t level;
    ObjectKind kind;
    bool fetched;
};

TEST(ShouldFetch, DecidesByKindLevelAndOptions) {
    const std::uint32_t all = kCrawlImages | kCrawlFiles | kCrawlOffSiteLinks | kCrawlOffSiteImages;
    // Inline objects are judged one level below their own, as part of the page that names them.
    // Without the images option an image passes only at level 0, so an inline one passes at level
    // 1 but not at 2. Style sheets need no images option but obey maxLevel: level 2 counts as 1
    // and passes, level 3 counts as 2 and fails. KIND_STYLE outweighs KIND_FILE, and off-site
    // sheets follow the off-site images option, not the one for links.
    const Case cases[] = {
        {"start page", 0, 0, 0, true},
        {"page at level 1", 0, 1, KIND_TEXT | KIND_HTML, true},
        {"page at the max level", all, 2, KIND_TEXT | KIND_HTML, false},
        {"object of no known kind at the max level", all, 2, 0, false},
        {"inline image at level 2 counts as level 1", 0, 2, KIND_IMAGE | KIND_INLINE, false},
        {"inline image at level 1 counts as level 0", 0, 1, KIND_IMAGE | KIND_INLINE, true},
        {"image at level 0 without images", 0, 0, KIND_IMAGE, true},
        {"image at level 1 without images", 0, 1, KIND_IMAGE, false},
        {"image at level 9 with images", kCrawlImages, 9, KIND_IMAGE, true},
        {"off-site image without its option", kCrawlImages, 0, KIND_IMAGE | KIND_OFFSITE, false},
        {"off-site image with its option", kCrawlOffSiteImages, 5, KIND_IMAGE | KIND_OFFSITE, true},
        {"file without files", all & ~kCrawlFiles, 0, KIND_FILE, false},
        {"file deep down with files", kCrawlFiles, 40, KIND_FILE, true},
        {"off-site page without off-site links", kCrawlImages, 0, KIND_OFFSITE, false},
        {"off-site page at off-site level 0", kCrawlOffSiteLinks, 0, KIND_OFFSITE, true},
        {"off-site page at the max off-site level", kCrawlOffSiteLinks, 1, KIND_OFFSITE, false},
        {"style sheet of a page at level 1, without images", 0, 2, KIND_STYLE | KIND_INLINE | KIND_TEXT,
         true},
        {"style sheet at level 3 counts as level 2", all, 3, KIND_STYLE | KIND_INLINE, false},
        {"style sheet that answers as a file", 0, 1, KIND_STYLE | KIND_INLINE | KIND_FILE, true},
        {"off-site style sheet without off-site images", kCrawlOffSiteLinks | kCrawlImages, 0,
         KIND_STYLE | KIND_INLINE | KIND_OFFSITE, false},
        {"off-site style sheet with off-site images", kCrawlOffSiteImages, 0,
         KIND_STYLE | KIND_INLINE | KIND_OFFSITE, true},
    };
    // No length is passed, so the size limits play no part in these cases.
    for (const Case& c : cases)
        EXPECT_EQ(Limits(c.options).ShouldFetch(c.level, c.kind), c.fetched) << c.what;
}

TEST(ShouldFetch, KnownLengthMustStayBelowTheLimitOfItsKind) {
    CrawlSettings settings = Limits(kCrawlImages | kCrawlFiles);
    EXPECT_TRUE(settings.ShouldFetch(1, KIND_IMAGE, 999));
    EXPECT_FALSE(settings.ShouldFetch(1, KIND_IMAGE, 1000));
    EXPECT_TRUE(settings.ShouldFetch(1, KIND_FILE, 4999));
    EXPECT_FALSE(settings.ShouldFetch(1, KIND_FILE, 5000));
    EXPECT_TRUE(settings.ShouldFetch(0, KIND_TEXT | KIND_HTML, 0xFFFFFFFF)) << "pages have no size limit";
    EXPECT_FALSE(settings.ShouldFetch(2, KIND_TEXT, 10)) << "the level still decides";
    // Lifts the image limit alone; the same length would have failed against the 1000 set before.
    settings.maxImageSize = 0;
    EXPECT_TRUE(settings.ShouldFetch(1, KIND_IMAGE, 0xFFFFFFFF)) << "0 means no limit";
}

}  // namespace
