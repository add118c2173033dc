/*
 * Checks the crawl queue's order, its filter for URLs met before and its host table, then the set
 * of known URLs and the text pool on their own. Offer puts in a URL with its level, its kind and a
 * choice of what to do with a known URL; Take hands out the oldest waiting item. Each test builds
 * its own objects, so no state passes from one test to the next. Errors of several calls go into
 * one holder, which is checked after them.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Kiv/src/Crawler/CrawlQueue.h"
#include "Kiv/src/Crawler/KnownUrlSet.h"
#include "Kiv/src/Crawler/UrlPool.h"

namespace {

TEST(CrawlQueue, HandsOutItemsFirstInFirstOut) {
    CrawlQueue queue;
    Win::ErrorHolder err;
    queue.Offer("http://a.test/1", 0, 0, KnownCheck::eSkipKnown, err);
    queue.Offer("http://a.test/2", 1, KIND_IMAGE, KnownCheck::eSkipKnown, err);
    ASSERT_FALSE(err);
    ASSERT_EQ(queue.Waiting(), 2u);
    QueueItem first = queue.Take();
    EXPECT_STREQ(first.url, "http://a.test/1");
    EXPECT_EQ(first.level, 0u);
    QueueItem second = queue.Take();
    EXPECT_STREQ(second.url, "http://a.test/2");
    EXPECT_EQ(second.level, 1u);
    EXPECT_EQ(second.kind, KIND_IMAGE);
    EXPECT_TRUE(queue.Empty());
    // Both items are taken and the queue is empty by now, so a queue that freed or reused a text
    // on Take would fail here.
    EXPECT_STREQ(first.url, "http://a.test/1") << "texts outlive their items";
}

TEST(CrawlQueue, AUrlMetTwiceInAnyLetterCaseIsQueuedOnce) {
    CrawlQueue queue;
    Win::ErrorHolder err;
    queue.Offer("http://a.test/Page.html", 1, 0, KnownCheck::eSkipKnown, err);
    queue.Offer("HTTP://A.TEST/page.HTML", 1, 0, KnownCheck::eSkipKnown, err);
    // Takes the one waiting item, so that only the memory of known URLs, not a look through the
    // waiting items, can turn down the third Offer.
    queue.Take();
    queue.Offer("http://a.test/page.html", 1, 0, KnownCheck::eSkipKnown, err);
    ASSERT_FALSE(err);
    EXPECT_TRUE(queue.Empty()) << "a URL stays known after it was taken";
}

// Only ASCII capitals fold: their neighbours '@' and '[' and bytes above
// 127 count as they are, at every place of a long URL.
TEST(KnownUrlSet, TellsUrlsApartByEveryByteButTheCaseOfAsciiLetters) {
    struct Case {
        std::string known, asked;
        bool same;
    };
    const std::string tail = "/a/rather/long/path/of/more/than/eight/bytes";
    // A fold that sets bit 0x20 in every byte would merge pairs that must differ: '@' 0x40 becomes
    // '`' 0x60, '[' 0x5B becomes '{' 0x7B, and 0xC1 becomes 0xE1. The last two pairs differ by one
    // byte at the end, so comparing only the common length would merge them.
    const Case cases[] = {
        {"http://a.test" + tail + "Z", "HTTP://A.TEST" + tail + "z", true},
        {"http://a.test" + tail + "@", "http://a.test" + tail + "`", false},
        {"http://a.test" + tail + "[", "http://a.test" + tail + "{", false},
        {"http://a.test/\xC3\x89t\xC3\xA9", "http://a.test/\xC3\xA9t\xC3\xA9", false},
        {"http://a.test/\xC1", "http://a.test/\xE1", false},
        {"http://a.test/x", "http://a.test/x/", false},
        {"http://a.test/page.html", "http://a.test/page.html?", false},
    };
    for (const Case& c : cases) {
        KnownUrlSet known;
        known.Add(c.known);
        EXPECT_EQ(known.Contains(c.asked), c.same) << c.known << " / " << c.asked;
        EXPECT_TRUE(known.Contains(c.known));
    }
}

TEST(CrawlQueue, TheRefreshFormAppendsAKnownUrlAgain) {
    CrawlQueue queue;
    Win::ErrorHolder err;
    queue.Offer("http://a.test/", 0, 0, KnownCheck::eSkipKnown, err);
    // The URL is known from the line before, so with eSkipKnown the count would stay at 1.
    queue.Offer("http://a.test/", 0, KIND_REFRESH, KnownCheck::eAlwaysAppend, err);
    ASSERT_FALSE(err);
    EXPECT_EQ(queue.Waiting(), 2u);
}

TEST(CrawlQueue, IgnoresEmptyUrlsAndUrlsWithoutHost) {
    CrawlQueue queue;
    Win::ErrorHolder err;
    // eAlwaysAppend rules out the known check as the reason for a drop: the URLs are refused for
    // being empty or for lacking a host, and that is no error.
    for (const char* url : {"", "/relative/path.html", "http:///nohost", "mailto:"})
        queue.Offer(url, 0, 0, KnownCheck::eAlwaysAppend, err);
    ASSERT_FALSE(err);
    EXPECT_TRUE(queue.Empty());
    EXPECT_FALSE(queue.IsKnown("/relative/path.html")) << "a dropped URL does not become known";
}

TEST(CrawlQueue, HostTableTellsTargetsApartByHostIgnoringCaseAndByPort) {
    CrawlQueue queue;
    Win::ErrorHolder err;
    const char* urls[] = {"http://a.test/1", "http://A.Test:80/2", "https://a.test/3", "http://a.test:8080/4",
                          "http://b.test/5"};
    for (const char* url : urls)
        queue.Offer(url, 0, 0, KnownCheck::eSkipKnown, err);
    ASSERT_FALSE(err);
    // Indexes follow the first meeting of each target: http without a port equals port 80, so the
    // first two URLs share 0; https means port 443 and gets 1, port 8080 gets 2, and the other
    // host 3.
    std::uint32_t expected[] = {0, 0, 1, 2, 3};
    for (std::uint32_t index : expected)
        EXPECT_EQ(queue.Take().hostIndex, index);
    ASSERT_EQ(queue.Hosts().Size(), 4u);
    EXPECT_STREQ(queue.Hosts()[0].host, "a.test");
    EXPECT_EQ(queue.Hosts()[1].port, 443);
    EXPECT_EQ(queue.Hosts()[2].port, 8080);
}

TEST(UrlPool, PacksShortTextsIntoBlocksAndGivesLongOnesTheirOwn) {
    UrlPool pool;
    Win::ErrorHolder err;
    std::string text(2047, 'x');  // two of these with their zeros fill a block exactly
    const char* a = pool.Add(text, err);
    const char* b = pool.Add(text, err);
    EXPECT_EQ(pool.BlockCount(), 1u);
    // The block is full, so even these two bytes (the letter and its zero) open a second one.
    const char* small = pool.Add("y", err);
    EXPECT_EQ(pool.BlockCount(), 2u);
    // With its zero this text is one byte larger than a block. It gets memory of its own, which
    // BlockCount does not count.
    std::string longText(UrlPool::kBlockSize, 'z');
    const char* large = pool.Add(longText, err);
    EXPECT_EQ(pool.BlockCount(), 2u);
    const char* next = pool.Add("w", err);
    ASSERT_FALSE(err);
    EXPECT_EQ(b, a + 2048);
    EXPECT_EQ(next, small + 2) << "the first block with room takes it";
    EXPECT_EQ(std::string(a), text);
    EXPECT_EQ(std::string(large), longText);
}

TEST(UrlPool, ALaterShortTextFillsAnEarlierBlockWithRoom) {
    UrlPool pool;
    Win::ErrorHolder err;
    // The text and its zero take 4001 of 4096 bytes and leave 95: the next text needs 201 and does
    // not fit, the one after it needs 91 and does.
    const char* first = pool.Add(std::string(4000, 'a'), err);
    pool.Add(std::string(200, 'b'), err);  // no room in the first: a new block
    const char* third = pool.Add(std::string(90, 'c'), err);
    ASSERT_FALSE(err);
    EXPECT_EQ(pool.BlockCount(), 2u);
    EXPECT_EQ(third, first + 4001);
}

}  // namespace
