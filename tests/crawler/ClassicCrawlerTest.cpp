/*
 * Runs whole crawls against small local web servers and checks what was requested and what ended
 * up in the channel's store. A test sets the replies of a TestSite, makes a channel, crawls it
 * with chosen settings and reads the result back through Stored; Count and Requests tell what the
 * server was asked, which the store alone cannot show. The Crawler tests run once for each
 * StoreMode, so their rules must hold with and without extra threads. Tests that need an abort or
 * a size limit on the writer build the KivDbClient and ClassicCrawler themselves and commit before
 * reading.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base/LittleEndian.h"
#include "CrawlFixture.h"
#include "TestSite.h"

namespace {

using test::NameOf;
using test::Page;
using test::Reply;

// Builds a page with the links first and then the images, in the order given. Tests depend on that
// order for the order of requests, and compare stored bytes with a second call, which gives the
// same text.
std::string Links(const std::vector<std::string>& hrefs, const std::vector<std::string>& images = {}) {
    std::string html = "<html><body>";
    for (const std::string& href : hrefs)
        html += "<a href=\"" + href + "\">link</a>\n";
    for (const std::string& src : images)
        html += "<img src=\"" + src + "\">\n";
    return html + "</body></html>";
}

std::string Gif(std::size_t size) {
    // The size counts the six bytes of the signature, so a limit can be tested to the byte; a size
    // under six would cut the signature itself.
    std::string gif = "GIF87a";
    gif.resize(size, 'g');
    return gif;
}

// Every rule holds whether objects are stored on the crawl's thread, on a
// writer thread, or on a writer thread with compressors beside it.
class Crawler : public test::CrawlTest, public ::testing::WithParamInterface<StoreMode> {
protected:
    // The fixture's _mode decides where objects are stored; tests that build their own crawler
    // pass it on by hand.
    Crawler() { _mode = GetParam(); }

    test::TestSite _site;
};

INSTANTIATE_TEST_SUITE_P(StoreModes, Crawler,
                         ::testing::Values(StoreMode::eOnCrawlThread, StoreMode::eWriterThread,
                                           StoreMode::eCompressorPool),
                         [](const ::testing::TestParamInfo<StoreMode>& info) {
                             switch (info.param) {
                                 case StoreMode::eOnCrawlThread:
                                     return "OnCrawlThread";
                                 case StoreMode::eWriterThread:
                                     return "WriterThread";
                                 case StoreMode::eCompressorPool:
                                     return "CompressorPool";
                             }
                             return "";
                         });

TEST_P(Crawler, FetchesPagesBelowTheMaxLevelAndTheImagesOfTheLastLevel) {
    _site.Set("/", Page(Links({"/one.html"}, {"/zero.gif"})));
    _site.Set("/one.html", Page(Links({"/two.html"}, {"/one.gif"})));
    _site.Set("/two.html", Page(Links({})));
    _site.Set("/zero.gif", test::Object("image/gif", Gif(40)));
    _site.Set("/one.gif", test::Object("image/gif", Gif(50)));
    ChannelId id = NewChannel(_site.Url("/"));
    EXPECT_EQ(Crawl(id, Settings(_site.Url("/"))), "");

    test::StoredChannel stored = Stored(id);
    EXPECT_EQ(stored[NameOf(_site.Url("/"))].status, 200);
    EXPECT_EQ(stored[NameOf(_site.Url("/one.html"))].bytes, Links({"/two.html"}, {"/one.gif"}));
    EXPECT_EQ(stored[NameOf(_site.Url("/one.gif"))].bytes, Gif(50))
        << "an image shown at level 2 counts as level 1";
    EXPECT_EQ(stored[NameOf(_site.Url("/one.gif"))].contentType, "image/gif");
    EXPECT_FALSE(stored.Has(NameOf(_site.Url("/two.html"))));
    EXPECT_EQ(_site.Count("/two.html"), 0);
}

// Flags of 0 turn images off. The start URL is exempt even when it is an image itself, and so are
// images shown on the start page; /one.gif, one page further, is not even requested.
TEST_P(Crawler, WithoutImagesTheStartImageAndTheStartPageImagesAreStillFetched) {
    _site.Set("/pic.gif", test::Object("image/gif", Gif(30)));
    ChannelId picture = NewChannel(_site.Url("/pic.gif"));
    EXPECT_EQ(Crawl(picture, Settings(_site.Url("/pic.gif"), 0)), "");
    EXPECT_EQ(Stored(picture)[NameOf(_site.Url("/pic.gif"))].bytes, Gif(30));

    _site.Set("/", Page(Links({"/one.html"}, {"/zero.gif"})));
    _site.Set("/one.html", Page(Links({}, {"/one.gif"})));
    _site.Set("/zero.gif", test::Object("image/gif", Gif(40)));
    _site.Set("/one.gif", test::Object("image/gif", Gif(50)));
    ChannelId pages = NewChannel(_site.Url("/"));
    EXPECT_EQ(Crawl(pages, Settings(_site.Url("/"), 0)), "");
    test::StoredChannel stored = Stored(pages);
    EXPECT_TRUE(stored.Has(NameOf(_site.Url("/zero.gif"))));
    EXPECT_TRUE(stored.Has(NameOf(_site.Url("/one.html"))));
    EXPECT_FALSE(stored.Has(NameOf(_site.Url("/one.gif"))));
    EXPECT_EQ(_site.Count("/one.gif"), 0);
}

TEST_P(Crawler, OffSitePagesAreFetchedBelowTheMaxOffSiteLevelOnlyWithTheirOption) {
    test::TestSite other("127.0.0.2");               // site key "0.2"
    test::TestSite third("127.0.0.1", "localhost");  // site key "localhost"
    _site.Set("/", Page(Links({other.Url("/b.html")})));
    other.Set("/b.html", Page(Links({third.Url("/c.html"), other.Url("/b2.html")}, {other.Url("/b.gif")})));
    other.Set("/b2.html", Page(Links({})));
    other.Set("/b.gif", test::Object("image/gif", Gif(20)));
    third.Set("/c.html", Page(Links({})));

    // The crawl without the option goes first, because the second one would spoil the zero count
    // of the other site.
    ChannelId without = NewChannel(_site.Url("/"));
    EXPECT_EQ(Crawl(without, Settings(_site.Url("/"))), "");
    EXPECT_EQ(other.Count("/b.html"), 0);

    ChannelId with = NewChannel(_site.Url("/"));
    EXPECT_EQ(Crawl(with, Settings(_site.Url("/"), kCrawlOffSiteLinks | kCrawlOffSiteImages)), "");
    test::StoredChannel stored = Stored(with);
    EXPECT_TRUE(stored.Has(NameOf(other.Url("/b.html")))) << "off-site level 0";
    EXPECT_TRUE(stored.Has(NameOf(other.Url("/b.gif")))) << "off-site images";
    EXPECT_FALSE(stored.Has(NameOf(other.Url("/b2.html")))) << "off-site level 1";
    EXPECT_EQ(third.Count("/c.html"), 0) << "yet another site is one more off-site level";
}

TEST_P(Crawler, ALinkMetTwiceInAnyLetterCaseIsFetchedOnce) {
    // The four links name one URL once they are made absolute and compared without letter case,
    // and /a.html links back to the start page, so just two requests may arrive.
    _site.Set("/", Page(Links({"/a.html", "/A.HTML", "a.html", _site.Url("/a.html")})));
    _site.Set("/a.html", Page(Links({"/"})));
    ChannelId id = NewChannel(_site.Url("/"));
    EXPECT_EQ(Crawl(id, Settings(_site.Url("/"))), "");
    EXPECT_EQ(_site.Requests(), (std::vector<std::string>{"/", "/a.html"}));
}

TEST_P(Crawler, StoresRedirectsAndFollowsThem) {
    // The redirects sit at level 1 and their targets are still fetched, although a page linked
    // from there would be level 2 and left out: following a redirect does not go a level deeper.
    // /missing has no reply set and gives a 404.
    _site.Set("/",
              Page(Links({"/moved", "/found", "/choices", "/other", "/missing", "/relative", "/empty"})));
    _site.Set("/moved", test::Redirect(301, _site.Url("/new.html")));
    _site.Set("/choices", test::Redirect(300, _site.Url("/chosen.html")));
    _site.Set("/found", test::Redirect(302, _site.Url("/found.html")));
    _site.Set("/other", test::Redirect(303, _site.Url("/see.html")));
    _site.Set("/relative", test::Redirect(302, "target.html"));
    _site.Set("/empty", test::Redirect(302, ""));
    _site.Set("/new.html", Page("new"));
    _site.Set("/found.html", Page("found"));
    _site.Set("/chosen.html", Page("chosen"));
    _site.Set("/target.html", Page("target"));
    ChannelId id = NewChannel(_site.Url("/"));
    EXPECT_EQ(Crawl(id, Settings(_site.Url("/"))), "") << "404 and 303 are no errors";

    test::StoredChannel stored = Stored(id);
    EXPECT_EQ(stored[NameOf(_site.Url("/moved"))].status, 301);
    EXPECT_EQ(stored[NameOf(_site.Url("/moved"))].target, NameOf(_site.Url("/new.html")));
    EXPECT_EQ(stored[NameOf(_site.Url("/new.html"))].bytes, "new");
    EXPECT_EQ(stored[NameOf(_site.Url("/found"))].target, NameOf(_site.Url("/found.html")));
    EXPECT_EQ(stored[NameOf(_site.Url("/found.html"))].bytes, "found");
    EXPECT_EQ(stored[NameOf(_site.Url("/choices"))].target, NameOf(_site.Url("/chosen.html")));
    EXPECT_EQ(stored[NameOf(_site.Url("/chosen.html"))].bytes, "chosen");
    EXPECT_EQ(stored[NameOf(_site.Url("/relative"))].target, NameOf(_site.Url("/target.html")))
        << "a relative location is taken relative to the request";
    EXPECT_EQ(stored[NameOf(_site.Url("/target.html"))].bytes, "target");
    // A 303 is neither stored nor followed, and a redirect with an empty location has nowhere to
    // lead, so these leave no trace in the store.
    for (const char* gone : {"/other", "/see.html", "/missing", "/empty"})
        EXPECT_FALSE(stored.Has(NameOf(_site.Url(gone)))) << gone;
    EXPECT_EQ(_site.Count("/see.html"), 0);
}

TEST_P(Crawler, ARedirectLoopEndsAtTheKnownUrls) {
    _site.Set("/", test::Redirect(301, "/b"));
    _site.Set("/b", test::Redirect(302, _site.Url("/")));
    ChannelId id = NewChannel(_site.Url("/"));
    // The loop is broken when /b points to a URL already known, which leaves the start without a
    // page and makes an error of it. The redirect of /b is stored all the same.
    EXPECT_EQ(Crawl(id, Settings(_site.Url("/"))), "The start page's redirections led to no page.");
    EXPECT_EQ(_site.Requests(), (std::vector<std::string>{"/", "/b"}));
    EXPECT_EQ(Stored(id)[NameOf(_site.Url("/b"))].target, NameOf(_site.Url("/")));
}

TEST_P(Crawler, ABodyWithoutLengthIsReadToTheEndAndOneCutShortIsNotStored) {
    std::string big(100'000, 'x');
    Reply chunked = test::Object("application/octet-stream", big);
    chunked.noLength = true;
    _site.Set("/chunked.bin", chunked);
    // The link stands at the front, so it lies within the first 30000 bytes, where the reply is
    // cut.
    Reply cut = Page(Links({"/seen.html"}) + big);
    cut.cutAfter = 30'000;
    _site.Set("/cut.html", cut);
    _site.Set("/seen.html", Page("seen"));
    _site.Set("/", Page(Links({"/chunked.bin", "/cut.html"})));
    ChannelId id = NewChannel(_site.Url("/"));
    CrawlSettings settings = Settings(_site.Url("/"), kCrawlFiles);
    settings.maxFileSize = 1000;  // an unannounced length is not limited
    // /seen.html is level 2, reached through /cut.html, so the limit must be 3 for it to be
    // fetched.
    settings.maxLevel = 3;
    // The broken read is reported once the crawl is over; it does not keep the other objects from
    // being fetched.
    EXPECT_EQ(Crawl(id, settings), "Failed to read data from the Internet.");
    test::StoredChannel stored = Stored(id);
    EXPECT_EQ(stored[NameOf(_site.Url("/chunked.bin"))].bytes, big);
    EXPECT_EQ(stored[NameOf(_site.Url("/chunked.bin"))].contentType, "application/octet-stream");
    EXPECT_FALSE(stored.Has(NameOf(_site.Url("/cut.html"))));
    EXPECT_EQ(stored[NameOf(_site.Url("/seen.html"))].bytes, "seen")
        << "the links of the part read are followed";
}

TEST_P(Crawler, AnUnreachablePageDoesNotFailTheCrawl) {
    int closedPort = 0;
    {
        test::TestSite gone;
        // The site is destroyed at the end of the block, which leaves a port number where nothing
        // listens.
        closedPort = gone.Port();
    }
    _site.Set("/", Page(Links({"http://127.0.0.1:" + std::to_string(closedPort) + "/x.html", "/next.html"})));
    _site.Set("/next.html", Page("next"));
    ChannelId id = NewChannel(_site.Url("/"));
    EXPECT_EQ(Crawl(id, Settings(_site.Url("/"), kCrawlOffSiteLinks)), "");
    EXPECT_TRUE(Stored(id).Has(NameOf(_site.Url("/next.html"))));
}

TEST_P(Crawler, AnImageAnnouncedAtTheMaxImageSizeIsSkipped) {
    _site.Set("/", Page(Links({}, {"/below.gif", "/at.gif", "/unannounced.gif"})));
    // The limit excludes its own value: 999 announced bytes pass and 1000 do not. It is compared
    // with the announced length alone, so the 5000 bytes without one are stored whole.
    _site.Set("/below.gif", test::Object("image/gif", Gif(999)));
    _site.Set("/at.gif", test::Object("image/gif", Gif(1000)));
    Reply unannounced = test::Object("image/gif", Gif(5000));
    unannounced.noLength = true;
    _site.Set("/unannounced.gif", unannounced);
    ChannelId id = NewChannel(_site.Url("/"));
    CrawlSettings settings = Settings(_site.Url("/"));
    settings.maxImageSize = 1000;
    EXPECT_EQ(Crawl(id, settings), "");
    test::StoredChannel stored = Stored(id);
    EXPECT_TRUE(stored.Has(NameOf(_site.Url("/below.gif"))));
    EXPECT_FALSE(stored.Has(NameOf(_site.Url("/at.gif"))));
    EXPECT_EQ(stored[NameOf(_site.Url("/unannounced.gif"))].bytes, Gif(5000));
}

TEST_P(Crawler, FilesNeedTheirOptionAndStayBelowTheMaxFileSize) {
    _site.Set("/", Page(Links({"/small.zip", "/large.zip"})));
    _site.Set("/small.zip", test::Object("application/zip", std::string(100, 'z')));
    _site.Set("/large.zip", test::Object("application/zip", std::string(2000, 'z')));
    ChannelId without = NewChannel(_site.Url("/"));
    EXPECT_EQ(Crawl(without, Settings(_site.Url("/"))), "");
    EXPECT_EQ(_site.Count("/small.zip"), 0) << "a .zip link is a file by its extension";

    ChannelId with = NewChannel(_site.Url("/"));
    CrawlSettings settings = Settings(_site.Url("/"), kCrawlFiles);
    // Equal to the announced length of /large.zip, so the file is left out at exactly the limit.
    settings.maxFileSize = 2000;
    EXPECT_EQ(Crawl(with, settings), "");
    test::StoredChannel stored = Stored(with);
    EXPECT_EQ(stored[NameOf(_site.Url("/small.zip"))].contentType, "application/zip");
    EXPECT_FALSE(stored.Has(NameOf(_site.Url("/large.zip"))));
}

TEST_P(Crawler, StopsBeforeTheFirstObjectThatStartsPastTheChannelSize) {
    std::vector<std::string> hrefs;
    for (int i = 0; i < 6; ++i) {
        std::string path = "/" + std::to_string(i) + ".bin";
        hrefs.push_back(path);
        _site.Set(path, test::Object("application/octet-stream", std::string(400, 'a' + i)));
    }
    _site.Set("/", Page(Links(hrefs)));
    ChannelId id = NewChannel(_site.Url("/"));
    CrawlSettings settings = Settings(_site.Url("/"), kCrawlFiles);
    // The size is looked at before an object is begun, so the last one may carry the total past
    // the limit by its own length.
    settings.maxChannelSize = 1000;
    EXPECT_EQ(Crawl(id, settings), "");
    test::StoredChannel stored = Stored(id);
    // The page is small once compressed; 0.bin and 1.bin stay below 1000
    // bytes, 2.bin starts below and ends above, 3.bin is never asked for.
    EXPECT_TRUE(stored.Has(NameOf(_site.Url("/2.bin"))));
    EXPECT_FALSE(stored.Has(NameOf(_site.Url("/3.bin"))));
    EXPECT_EQ(_site.Count("/3.bin"), 0);
}

// P1 of the channel's current data file: where its records end.
std::uint32_t RecordsEnd(KivDb& db, ChannelId id) {
    std::string bytes = test::ReadWholeFile(Win::ToNarrow(test::CurrentDataFile(db, id)));
    // The value is read 12 bytes before the end of the file. A shorter file gives 0, because the
    // subtraction would otherwise wrap to a huge offset.
    return bytes.size() < 12 ? 0 : Win::LongAt(bytes, bytes.size() - 12);
}

TEST_P(Crawler, StopsAsSoonAsTheSizeHasReachedTheChannelSize) {
    _site.Set("/", Page(Links({"/next.html"})));
    _site.Set("/next.html", Page("next"));
    CrawlSettings settings = Settings(_site.Url("/"));
    settings.maxLevel = 1;  // the start page alone
    ChannelId measured = NewChannel(_site.Url("/"));
    EXPECT_EQ(Crawl(measured, settings), "");
    ASSERT_EQ(Stored(measured).names, std::vector<std::string>{NameOf(_site.Url("/"))});

    settings.maxLevel = 2;
    // The limit is exactly the size the start page alone takes up, measured by the first crawl.
    // The level would now allow /next.html, so only the size can hold it back, and equality must
    // be enough.
    settings.maxChannelSize = RecordsEnd(*_db, measured);
    ChannelId limited = NewChannel(_site.Url("/"));
    EXPECT_EQ(Crawl(limited, settings), "");
    EXPECT_EQ(_site.Count("/next.html"), 0);
}

// Ends the crawl after a number of objects, so that a crawl that would go
// on for ever fails the test at once.
class ObjectBound final : public ProgressReceiver {
public:
    ObjectBound(ClassicCrawler& crawler, std::size_t objects) : _crawler(crawler), _left(objects) {}
    void QueueLength(std::size_t) override {}
    void CurrentUrl(const std::u16string&) override {}
    void Bytes(std::uint32_t, std::uint32_t) override {}
    void ObjectDone(std::uint32_t) override {
        // The count must start at 1 or more: from 0 the decrement would wrap to the largest value
        // and the abort would in practice never come.
        if (--_left == 0)
            _crawler.RequestAbort();
    }

private:
    ClassicCrawler& _crawler;
    std::size_t _left;
};

TEST_P(Crawler, AMetaRefreshBecomesARedirectAndItsTargetIsStoredAsAPage) {
    const std::string refresh =
        "<html><head><meta http-equiv=\"Refresh\" content=\"0; URL=%s\"></head></html>";
    auto Refreshing = [&refresh](const std::string& target) {
        std::string page = refresh;
        page.replace(page.find("%s"), 2, target);
        return Page(page);
    };
    _site.Set("/", Page(Links({"/a.html", "/self.html"})));
    _site.Set("/a.html", Refreshing("b.html"));
    _site.Set("/b.html", Refreshing(_site.Url("/a.html")));  // back again: not followed
    _site.Set("/self.html", Refreshing(_site.Url("/self.html")));
    ChannelId id = NewChannel(_site.Url("/"));
    {
        // The writer and crawler are destroyed at the end of the block, before Stored reads the
        // channel.
        KivDbClient writer(*_db, id);
        ClassicCrawler crawler(Settings(_site.Url("/")), writer, _mode);
        ObjectBound bound(crawler, 20);
        Win::ErrorHolder err;
        crawler.Crawl(&bound, err);
        ASSERT_FALSE(err) << "refreshes still followed after 20 objects: " << Win::ToNarrow(err.Text());
        Win::ErrorHolder commit;
        writer.Commit(commit);
        EXPECT_FALSE(commit);
    }

    test::StoredChannel stored = Stored(id);
    // A page that refreshes elsewhere is stored as if the server had redirected it. An object
    // fetched as a refresh target is stored as a page even when it holds a refresh of its own,
    // which ends both the ring of /a.html and /b.html and the repeated fetching of /self.html.
    EXPECT_EQ(stored[NameOf(_site.Url("/a.html"))].status, 301);
    EXPECT_EQ(stored[NameOf(_site.Url("/a.html"))].target, NameOf(_site.Url("/b.html")))
        << "a relative refresh target is taken relative to the page";
    EXPECT_EQ(stored[NameOf(_site.Url("/b.html"))].status, 200);
    EXPECT_EQ(stored[NameOf(_site.Url("/self.html"))].status, 200)
        << "fetched again as its own refresh target";
    EXPECT_EQ(_site.Count("/a.html"), 1);
    EXPECT_EQ(_site.Count("/b.html"), 1);
    EXPECT_EQ(_site.Count("/self.html"), 2);
}

TEST_P(Crawler, ARefreshTargetIsFetchedAgainEvenWhenKnown) {
    _site.Set("/", Page(Links({"/a.html", "/b.html"})));
    // /b.html is already known as a link of the start page when this refresh is met. It is fetched
    // once for each, so a refresh target is exempt from the rule that a known URL is requested
    // once.
    _site.Set("/a.html", Page("<meta http-equiv=refresh content=\"1;url=/b.html\">"));
    _site.Set("/b.html", Page("b"));
    ChannelId id = NewChannel(_site.Url("/"));
    EXPECT_EQ(Crawl(id, Settings(_site.Url("/"))), "");
    EXPECT_EQ(_site.Count("/b.html"), 2);
    EXPECT_EQ(Stored(id)[NameOf(_site.Url("/a.html"))].target, NameOf(_site.Url("/b.html")));
}

TEST_P(Crawler, APageThatNoLongerFitsFailsAloneAndTheNextStillGoesInItsPlace) {
    // Bytes that deflate cannot shrink much, without markup.
    auto Noise = [](std::size_t size) {
        std::string noise;
        // A fixed seed gives the same text for each call with the same size, which the last check
        // relies on. The characters come from 64 values, about 6 bits in each 8, so 20000 of them
        // need some 15000 bytes even when compressed well, above the limit of 8000, while 100 fit
        // easily.
        std::uint32_t seed = 7;
        for (std::size_t i = 0; i < size; ++i) {
            seed = seed * 1103515245u + 12345u;
            noise += static_cast<char>('0' + (seed >> 16) % 64);
        }
        return noise;
    };
    _site.Set("/", Page(Links({"/a.html", "/b.html", "/c.html"})));
    _site.Set("/a.html", Page(Noise(100)));
    _site.Set("/b.html", Page(Noise(20'000)));
    _site.Set("/c.html", Page(Noise(100)));
    ChannelId id = NewChannel(_site.Url("/"));
    {
        KivDbClient writer(*_db, id);
        // The limit is set on the writer, not in the settings, so the crawl does not stop by
        // itself at the size and the error comes from storing /b.html.
        writer.LimitSize(8000);
        ClassicCrawler crawler(Settings(_site.Url("/")), writer, _mode);
        Win::ErrorHolder err;
        crawler.Crawl(nullptr, err);
        EXPECT_EQ(Win::ToNarrow(err.Text()), "Data file is full");
        Win::ErrorHolder commit;
        writer.Commit(commit);
        EXPECT_FALSE(commit);
    }
    test::StoredChannel stored = Stored(id);
    EXPECT_EQ(stored.names, (std::vector<std::string>{NameOf(_site.Url("/")), NameOf(_site.Url("/a.html")),
                                                      NameOf(_site.Url("/c.html"))}));
    EXPECT_EQ(stored[NameOf(_site.Url("/c.html"))].bytes, Noise(100));
}

// Writes down reports as text, so a test can compare the order of events, and can abort the crawl
// in the middle of a body. Without a crawler it only records. CurrentUrl has to come before Bytes,
// as the abort compares the URL remembered there with abortAt.
class AbortingProgress final : public ProgressReceiver {
public:
    ClassicCrawler* crawler = nullptr;
    std::string abortAt;  // aborts when bytes of this URL arrive
    std::vector<std::string> events;

    void QueueLength(std::size_t waiting) override { events.push_back("queue " + std::to_string(waiting)); }
    void CurrentUrl(const std::u16string& url) override {
        _current = Win::ToNarrow(url);
        events.push_back("url " + _current);
    }
    void Bytes(std::uint32_t received, std::uint32_t announced) override {
        // Only the report of 0 bytes is written down: later ones depend on how the body arrives in
        // pieces and could differ between runs.
        if (received == 0)
            events.push_back("bytes 0 of " + std::to_string(announced));
        // With more than 0 bytes received the abort falls inside the body, not before it.
        if (received > 0 && crawler && _current == abortAt)
            crawler->RequestAbort();
    }
    void ObjectDone(std::uint32_t) override { events.push_back("done"); }

private:
    std::string _current;
};

TEST_P(Crawler, ReportsProgressObjectByObject) {
    _site.Set("/", Page(Links({"/a.html", "/b.html"})));
    _site.Set("/a.html", Page("aaaa"));
    Reply b = Page("bbbb");
    b.noLength = true;
    _site.Set("/b.html", b);
    ChannelId id = NewChannel(_site.Url("/"));
    AbortingProgress progress;
    EXPECT_EQ(Crawl(id, Settings(_site.Url("/")), &progress), "");
    std::string length = std::to_string(Links({"/a.html", "/b.html"}).size());
    // The queue length leaves out the object about to be fetched: 0 for the start page, 1 while
    // /a.html is in hand and /b.html waits. A body without an announced length reports 0.
    EXPECT_EQ(progress.events,
              (std::vector<std::string>{"queue 0", "url " + _site.Url("/"), "bytes 0 of " + length, "done",
                                        "queue 1", "url " + _site.Url("/a.html"), "bytes 0 of 4", "done",
                                        "queue 0", "url " + _site.Url("/b.html"), "bytes 0 of 0", "done"}));
}

TEST_P(Crawler, AnAbortDuringABodyReadEndsTheCrawlWithoutStoringTheObject) {
    _site.Set("/", Page(Links({"/big.bin", "/after.html"})));
    _site.Set("/big.bin", test::Object("application/octet-stream", std::string(200'000, 'b')));
    _site.Set("/after.html", Page("after"));
    ChannelId id = NewChannel(_site.Url("/"));
    {
        KivDbClient writer(*_db, id);
        ClassicCrawler crawler(Settings(_site.Url("/"), kCrawlFiles), writer, _mode);
        AbortingProgress progress;
        progress.crawler = &crawler;
        progress.abortAt = _site.Url("/big.bin");
        Win::ErrorHolder err;
        crawler.Crawl(&progress, err);
        EXPECT_EQ(Win::ToNarrow(err.Text()), "Synchronization has been aborted by user");
        // The commit after an abort keeps what was stored before it, here the start page.
        Win::ErrorHolder commit;
        writer.Commit(commit);
    }
    test::StoredChannel stored = Stored(id);
    EXPECT_EQ(stored.names, std::vector<std::string>{NameOf(_site.Url("/"))});
    EXPECT_EQ(_site.Requests(), (std::vector<std::string>{"/", "/big.bin"}));
}

// Pages past the start page are scanned while the next objects are
// fetched: a page cut short still offers the links of its part read before
// the links of the pages after it, and is not stored.
TEST_P(Crawler, APageCutShortPastTheStartPageOffersItsLinksInTurn) {
    Reply cut = Page(Links({"/seen.html"}) + std::string(100'000, 'x'));
    cut.cutAfter = 30'000;
    _site.Set("/", Page(Links({"/cut.html", "/after.html", "/third.html"})));
    _site.Set("/cut.html", cut);
    _site.Set("/after.html", Page(Links({"/late.html"})));
    _site.Set("/third.html", Page(Links({"/last.html", "/seen.html"})));
    for (const char* path : {"/seen.html", "/late.html", "/last.html"})
        _site.Set(path, Page(path));
    ChannelId id = NewChannel(_site.Url("/"));
    CrawlSettings settings = Settings(_site.Url("/"));
    settings.maxLevel = 3;
    EXPECT_EQ(Crawl(id, settings), "Failed to read data from the Internet.");
    EXPECT_EQ(_site.Requests(), (std::vector<std::string>{"/", "/cut.html", "/after.html", "/third.html",
                                                          "/seen.html", "/late.html", "/last.html"}));
    test::StoredChannel stored = Stored(id);
    EXPECT_FALSE(stored.Has(NameOf(_site.Url("/cut.html"))));
    EXPECT_EQ(stored[NameOf(_site.Url("/late.html"))].bytes, "/late.html");
    // The names come in the order of the requests with /cut.html left out, so storing keeps the
    // crawl's order as well.
    EXPECT_EQ(stored.names, (std::vector<std::string>{NameOf(_site.Url("/")), NameOf(_site.Url("/after.html")),
                                                      NameOf(_site.Url("/third.html")),
                                                      NameOf(_site.Url("/seen.html")),
                                                      NameOf(_site.Url("/late.html")),
                                                      NameOf(_site.Url("/last.html"))}));
}

// The pages scanned beside the crawl when an abort comes are still stored,
// and their links are never fetched.
TEST_P(Crawler, AnAbortKeepsThePagesBeingScannedAndFetchesNothingMore) {
    Reply slow = Page(std::string(300'000, 'b'));
    slow.noLength = true;
    _site.Set("/", Page(Links({"/a.html", "/b.html", "/d.html"})));
    _site.Set("/a.html", Page(Links({"/c.html"})));
    _site.Set("/b.html", slow);
    _site.Set("/c.html", Page("c"));
    _site.Set("/d.html", Page("d"));
    ChannelId id = NewChannel(_site.Url("/"));
    {
        KivDbClient writer(*_db, id);
        ClassicCrawler crawler(Settings(_site.Url("/")), writer, _mode);
        AbortingProgress progress;
        progress.crawler = &crawler;
        // The abort comes when /a.html has been received but its scan may still be running.
        progress.abortAt = _site.Url("/b.html");
        Win::ErrorHolder err;
        crawler.Crawl(&progress, err);
        EXPECT_EQ(Win::ToNarrow(err.Text()), "Synchronization has been aborted by user");
        Win::ErrorHolder commit;
        writer.Commit(commit);
    }
    test::StoredChannel stored = Stored(id);
    // /a.html was complete and is kept, while /b.html was broken off and is not. /c.html, known
    // only from /a.html, and the waiting /d.html are never requested.
    EXPECT_EQ(stored.names, (std::vector<std::string>{NameOf(_site.Url("/")), NameOf(_site.Url("/a.html"))}));
    EXPECT_EQ(stored[NameOf(_site.Url("/a.html"))].bytes, Links({"/c.html"}));
    EXPECT_EQ(_site.Requests(), (std::vector<std::string>{"/", "/a.html", "/b.html"}));
}

TEST_P(Crawler, WithNewLinksOnlyStoredPagesAreCarriedOverAndTheirLinksFollowedFromTheCopy) {
    _site.Set("/", Page(Links({"/one.html"})));
    _site.Set("/one.html", Page(Links({"/two.html"})));
    _site.Set("/two.html", Page("two"));
    ChannelId id = NewChannel(_site.Url("/"));
    CrawlSettings settings = Settings(_site.Url("/"), kCrawlNewLinksOnly);
    settings.maxLevel = 3;
    EXPECT_EQ(Crawl(id, settings), "");
    ASSERT_TRUE(Stored(id).Has(NameOf(_site.Url("/two.html"))));

    // Between the runs the start page gains a link and the stored page
    // changes on the server; the copy, not the server, tells where to go.
    _site.Set("/", Page(Links({"/one.html", "/new.html"})));
    _site.Set("/one.html", Page(Links({"/three.html"})));
    _site.Set("/new.html", Page("new"));
    _site.Set("/three.html", Page("three"));
    // The server's list goes on growing over both runs, so the second run's requests are those
    // after this count.
    std::size_t before = _site.Requests().size();
    EXPECT_EQ(Crawl(id, settings), "");

    std::vector<std::string> requests = _site.Requests();
    // The start page is fetched again even though it is stored, which is how /new.html is found.
    // /one.html comes from the copy, and its old link leads to /two.html, carried over without a
    // request; the changed page and its link to /three.html are never seen.
    EXPECT_EQ(std::vector<std::string>(requests.begin() + before, requests.end()),
              (std::vector<std::string>{"/", "/new.html"}));
    test::StoredChannel stored = Stored(id);
    EXPECT_EQ(stored[NameOf(_site.Url("/one.html"))].bytes, Links({"/two.html"}));
    EXPECT_EQ(stored[NameOf(_site.Url("/two.html"))].bytes, "two");
    EXPECT_EQ(stored[NameOf(_site.Url("/new.html"))].bytes, "new");
    EXPECT_FALSE(stored.Has(NameOf(_site.Url("/three.html"))));
}

// Takes no parameter, because its test compares the modes with each other within one run.
class StoreModes : public test::CrawlTest {
protected:
    test::TestSite _site;
};

TEST_F(StoreModes, TheDataFileIsTheSameWhereverObjectsAreStored) {
    demosite::SiteShape shape;
    shape.pages = 80;
    shape.images = 30;
    shape.pageBytes = 12000;
    _site.ServeDemo(shape);
    CrawlSettings settings = Settings(_site.Url("/"), kCrawlImages | kCrawlFiles);
    settings.maxLevel = 6;
    // Each mode gets a channel of its own for the same URL, so the comparison holds only while the
    // file's bytes do not depend on the channel, the time or the order in which threads finish.
    ChannelId direct = NewChannel(_site.Url("/"));
    _mode = StoreMode::eOnCrawlThread;
    EXPECT_EQ(Crawl(direct, settings), "");
    std::string directBytes = test::ReadWholeFile(Win::ToNarrow(test::CurrentDataFile(*_db, direct)));
    // Two empty or tiny files would be equal without showing anything, so the first crawl has to
    // be of real size.
    EXPECT_GT(directBytes.size(), 200'000u);
    EXPECT_GT(Stored(direct).names.size(), 100u);

    for (StoreMode mode : {StoreMode::eWriterThread, StoreMode::eCompressorPool}) {
        ChannelId pipelined = NewChannel(_site.Url("/"));
        _mode = mode;
        EXPECT_EQ(Crawl(pipelined, settings), "");
        // EXPECT_EQ would print from both files on a mismatch, and they are over 200000 bytes
        // long; comparing first keeps the message to the mode number.
        EXPECT_TRUE(directBytes == test::ReadWholeFile(Win::ToNarrow(test::CurrentDataFile(*_db, pipelined))))
            << "mode " << static_cast<int>(mode);
    }
}

}  // namespace
