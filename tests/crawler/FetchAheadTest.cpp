// Fetching several objects at once: what the crawl stores, the errors it
// ends with and what it asks for stay those of the crawl that asks one
// object at a time, whatever the site does with the requests under way.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "CrawlFixture.h"
#include "TestSite.h"
#include "http/LocalServers.h"

namespace {

using namespace std::chrono_literals;

// Bounds every wait of a test that would otherwise hang on a fault.
constexpr auto kWatchdog = 60s;

demosite::SiteShape SmallSite() {
    demosite::SiteShape shape;
    shape.pages = 30;
    shape.images = 20;
    return shape;
}

class FetchAhead : public test::CrawlTest {
protected:
    struct Outcome {
        std::string error;
        test::StoredChannel stored;
        std::vector<std::string> requests;  // sorted
    };

    // Crawls a new channel of url with connections and gives what it did.
    Outcome CrawlWith(test::TestSite& site, const std::string& url, std::uint32_t connections,
                      std::uint32_t maxChannelSize = 0) {
        std::size_t before = site.RequestCount();
        CrawlSettings settings = Settings(url);
        settings.maxLevel = 9;
        settings.maxChannelSize = maxChannelSize;
        settings.connections = connections;
        ChannelId id = NewChannel(url, u"channel " + Win::ToWide(std::to_string(_channels++)));
        Outcome outcome;
        outcome.error = Crawl(id, settings);
        outcome.stored = Stored(id);
        std::vector<std::string> all = site.Requests();
        outcome.requests.assign(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
        std::sort(outcome.requests.begin(), outcome.requests.end());
        return outcome;
    }

    static void ExpectSameStore(const Outcome& alone, const Outcome& many) {
        EXPECT_EQ(many.stored.names, alone.stored.names);
        for (const std::string& name : alone.stored.names) {
            EXPECT_EQ(many.stored[name].status, alone.stored[name].status) << name;
            EXPECT_EQ(many.stored[name].bytes, alone.stored[name].bytes) << name;
        }
        EXPECT_EQ(many.error, alone.error);
    }

    int _channels = 0;
};

// The size limit is reached while the next objects are being fetched:
// those are dropped, and at most connections - 1 more were asked for.
TEST_F(FetchAhead, ASizeLimitReachedWithFetchesUnderWayStoresNothingPastIt) {
    test::TestSite site;
    site.ServeDemo(SmallSite());
    site.DelayEach(5ms);
    std::string start = site.Url("/index.html");
    Outcome alone = CrawlWith(site, start, 1, 40000);
    ASSERT_GT(alone.stored.names.size(), 3u);
    ASSERT_LT(alone.stored.names.size(), 40u) << "the limit ends the crawl before the site does";

    Outcome many = CrawlWith(site, start, 4, 40000);
    ExpectSameStore(alone, many);
    EXPECT_TRUE(std::includes(many.requests.begin(), many.requests.end(), alone.requests.begin(),
                              alone.requests.end()));
    EXPECT_LE(many.requests.size(), alone.requests.size() + 3);
}

// An abort while four objects are under way (each answered only after
// much longer than "TimeOut") ends them all: nothing more is asked for, and
// none of them is stored.
TEST_F(FetchAhead, AnAbortEndsEveryFetchUnderWay) {
    SetNumber(u"TimeOut", 2);
    test::TestSite site;
    std::string links;
    for (int i = 0; i < 12; ++i) {
        std::string path = "/slow/" + std::to_string(i) + ".html";
        test::Reply slow = test::Page("slow");
        slow.delay = 30s;
        site.Set(path, slow);
        links += "<a href=\"" + path + "\">" + std::to_string(i) + "</a>";
    }
    site.Set("/", test::Page(links));
    std::string start = site.Url("/");
    ChannelId id = NewChannel(start);
    CrawlSettings settings = Settings(start);
    settings.connections = 4;

    {
        KivDbClient writer(*_db, id);
        ClassicCrawler crawler(settings, writer, _mode);
        ASSERT_FALSE(crawler.ConstructionError());
        std::promise<std::string> ended;
        std::thread crawl([&] {
            Win::ErrorHolder err;
            crawler.Crawl(nullptr, err);
            ended.set_value(Win::ToNarrow(err.Text()));
        });
        auto deadline = std::chrono::steady_clock::now() + kWatchdog;
        while (site.RequestCount() < 5 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(5ms);
        EXPECT_EQ(site.RequestCount(), 5u) << "the start page and four objects under way";
        crawler.RequestAbort();
        std::future<std::string> result = ended.get_future();
        bool done = result.wait_for(20s) == std::future_status::ready;
        EXPECT_TRUE(done) << "the fetches under way were waited for, not ended";
        crawl.join();  // bounded by the site's answers
        EXPECT_EQ(result.get(), "Synchronization has been aborted by user");
        EXPECT_EQ(site.RequestCount(), 5u);
        Win::ErrorHolder commit;
        writer.Commit(commit);
        EXPECT_FALSE(commit) << Win::ToNarrow(commit.Text());
    }  // the writer goes before the file is read
    test::StoredChannel stored = Stored(id);
    EXPECT_EQ(stored.names.size(), 1u) << "the start page alone";
}

// A server that takes one connection at a time, closing each after one
// answer, still gives the whole site.
TEST_F(FetchAhead, AServerOfOneConnectionAtATimeGivesTheWholeSite) {
    test::TestSite site(test::Serving::eOneConnectionAtATime);
    site.ServeDemo(SmallSite());
    std::string start = site.Url("/index.html");
    Outcome alone = CrawlWith(site, start, 1);
    Outcome many = CrawlWith(site, start, 4);
    EXPECT_EQ(many.error, "");
    EXPECT_EQ(many.stored.names.size(), 54u);
    ExpectSameStore(alone, many);
    EXPECT_EQ(many.requests, alone.requests);
    EXPECT_EQ(site.MostAtOnce(), 1);
}

// A server that turns a request away while it serves another (it closes
// the connection unanswered, or answers 503 or 429) still gives the whole
// site: the request is sent again on the crawl's connection, and the crawl
// keeps to one connection from then on.
TEST_F(FetchAhead, AServerThatTurnsAwayMoreRequestsAtOnceGivesTheWholeSite) {
    const std::string refusals[] = {
        "",  // closed unanswered
        "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
        "HTTP/1.1 429 Too Many Requests\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
    };
    for (const std::string& refusal : refusals) {
        test::TestSite site(test::Serving::eOneConnectionAtATime);
        site.ServeDemo(SmallSite());
        std::atomic<bool> busy{false};
        std::atomic<int> turnedAway{0};
        test::ScriptedServer front([&](test::ScriptedConnection& connection) {
            if (busy.exchange(true)) {
                ++turnedAway;
                if (!refusal.empty() && !connection.ReadHead().empty())
                    connection.Send(refusal);
                return;
            }
            // The site closes after one answer; the front is free again
            // before that answer reaches the crawl, which may then ask at once.
            std::string answer = test::AskLocal(site.Port(), connection.ReadHead());
            busy.store(false);
            connection.Send(answer);
        });
        std::string start = front.Url("/index.html");
        Outcome alone = CrawlWith(site, start, 1);
        Outcome many = CrawlWith(site, start, 4);
        SCOPED_TRACE(refusal.empty() ? "closed unanswered" : refusal.substr(0, 12));
        EXPECT_GT(turnedAway.load(), 0) << "the fetches ahead met the refusal";
        EXPECT_EQ(many.error, "");
        EXPECT_EQ(many.stored.names.size(), 54u);
        ExpectSameStore(alone, many);
        EXPECT_EQ(many.requests, alone.requests);
    }
}

// An object that never answers within "TimeOut" holds one connection: the
// others fetch the rest of the site, and the object ends with the time-out.
TEST_F(FetchAhead, AHungObjectEndsWithTheTimeOutAndTheRestIsFetched) {
    SetNumber(u"TimeOut", 2);
    test::TestSite site;
    site.ServeDemo(SmallSite());
    test::Reply hung = test::Object("image/gif", "GIF87a never");
    hung.delay = 30s;
    site.Set("/img/3.gif", hung);
    std::string start = site.Url("/index.html");
    Outcome alone = CrawlWith(site, start, 1);
    Outcome many = CrawlWith(site, start, 4);
    EXPECT_EQ(many.error, "The operation timed out.");
    EXPECT_EQ(many.stored.names.size(), 53u) << "all but the hung picture";
    EXPECT_FALSE(many.stored.Has(test::NameOf(site.Url("/img/3.gif"))));
    ExpectSameStore(alone, many);
    EXPECT_EQ(many.requests, alone.requests);
}

}  // namespace
