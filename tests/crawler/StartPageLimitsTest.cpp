// A start page that the channel's own limits leave out: the crawl ends
// with the limit that did it, without the start page.

#include <gtest/gtest.h>

#include <string>

#include "CrawlFixture.h"
#include "TestSite.h"

namespace {

class StartPageLimits : public test::CrawlTest {
protected:
    test::TestSite _site;
};

TEST_F(StartPageLimits, AStartPageThatIsLeftOutSaysWhichLimitDidIt) {
    struct Case {
        const char* path;
        test::Reply reply;
        std::uint32_t options;
        const char* result;
        // Cases that leave this at 0 set no channel limit; the last one sets 1, which not even the
        // tiny page fits into.
        std::uint32_t maxChannelSize = 0;
    };
    // Each case breaks one limit only: the first file is just two bytes long but its option is
    // missing, while the big ones have the option for their kind and fail by size, 2000 against
    // 1000.
    const Case cases[] = {
        {"/f.zip", test::Object("application/zip", "PK"), kCrawlImages,
         "The start page is left out: it is a file, and the channel does not download files."},
        {"/big.zip", test::Object("application/zip", std::string(2000, 'z')), kCrawlFiles,
         "The start page is left out: it is larger than the channel's max. file size."},
        {"/big.gif", test::Object("image/gif", std::string(2000, 'g')), kCrawlImages,
         "The start page is left out: it is an image larger than the channel's max. image size."},
        {"/tiny.html", test::Page("tiny"), kCrawlImages,
         "The start page is left out: the channel's max. chann. size leaves no room for it.", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        _site.Set(c.path, c.reply);
        // A new channel for each case keeps objects stored by an earlier one out of the result.
        ChannelId id = NewChannel(_site.Url(c.path));
        CrawlSettings settings = Settings(_site.Url(c.path), c.options);
        settings.maxFileSize = 1000;
        settings.maxImageSize = 1000;
        settings.maxChannelSize = c.maxChannelSize;
        KivDbClient writer(*_db, id);
        // Built here rather than through the fixture's Crawl, because HadStartPage must be asked
        // of this crawler after the crawl. The writer is declared first and so outlives it.
        ClassicCrawler crawler(settings, writer);
        Win::ErrorHolder err;
        crawler.Crawl(nullptr, err);
        EXPECT_EQ(Win::ToNarrow(err.Text()), c.result);
        EXPECT_FALSE(crawler.HadStartPage());
    }
}

}  // namespace
