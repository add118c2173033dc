// A body larger than the store can take is read no further than the bound:
// it fails with the store's error, nothing of it is stored, and the crawl
// goes on with the rest of the site.

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "CrawlFixture.h"

namespace {

using namespace std::chrono_literals;
using test::NameOf;

// Far more than any bound below; the server would send it all if the crawl
// read on.
constexpr std::size_t kStreamSize = 256 * 1024 * 1024;
constexpr std::size_t kPieceSize = 64 * 1024;
constexpr std::uint32_t kBound = 100 * 1024;

struct BoundCase {
    const char* name;
    bool announced;           // with a Content-Length
    const char* contentType;  // of the large object
    bool channelLimit;        // bounded by the channel's size limit, else by the data file's room
};

void PrintTo(const BoundCase& c, std::ostream* os) {
    *os << c.name;
}

// A site on 127.0.0.1: "/" links to "/large", which streams kStreamSize
// bytes, and to "/after.html". It counts what it sent of "/large" and
// notes when the peer closed the connection under it.
class StreamingSite {
public:
    StreamingSite(bool announced, std::string contentType)
        : _announced(announced), _contentType(std::move(contentType)) {
        _piece.assign(kPieceSize, 'x');
        _server.set_write_timeout(120, 0);  // only the peer's close ends a write
        _server.Get("/", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<a href=\"/large\">l</a><a href=\"/after.html\">a</a>", "text/html");
        });
        _server.Get("/after.html", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html>after</html>", "text/html");
        });
        _server.Get("/large", [this](const httplib::Request&, httplib::Response& res) { Stream(res); });
        _port = _server.bind_to_any_port("127.0.0.1");
        _listener = std::thread([this] { _server.listen_after_bind(); });
    }
    ~StreamingSite() {
        _server.stop();
        _listener.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

    // Waits a bounded time for the peer to close "/large"; false when it did not.
    bool WaitForPeerClose() {
        std::unique_lock<std::mutex> lock(_lock);
        return _changed.wait_for(lock, 60s, [this] { return _peerClosed; });
    }
    std::size_t Sent() const { return _sent; }

private:
    void Stream(httplib::Response& res) {
        auto provide = [this](std::size_t offset, httplib::DataSink& sink) {
            if (offset >= kStreamSize) {
                sink.done();
                return true;
            }
            if (!sink.write(_piece.data(), _piece.size())) {
                NotePeerClosed();
                return false;
            }
            _sent += _piece.size();
            return true;
        };
        if (_announced)
            res.set_content_provider(kStreamSize, _contentType,
                                     [provide](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         return provide(offset, sink);
                                     });
        else
            res.set_chunked_content_provider(_contentType, provide);
    }
    void NotePeerClosed() {
        std::lock_guard<std::mutex> guard(_lock);
        _peerClosed = true;
        _changed.notify_all();
    }

    bool _announced;
    std::string _contentType;
    std::string _piece;
    httplib::Server _server;
    int _port = -1;
    std::thread _listener;
    std::atomic<std::size_t> _sent{0};
    std::mutex _lock;
    std::condition_variable _changed;
    bool _peerClosed = false;
};

class BodyBound : public test::CrawlTest, public ::testing::WithParamInterface<BoundCase> {};

INSTANTIATE_TEST_SUITE_P(
    Cases, BodyBound,
    ::testing::Values(BoundCase{"AnnouncedPageOverTheChannelLimit", true, "text/html", true},
                      BoundCase{"StreamedPageOverTheChannelLimit", false, "text/html", true},
                      BoundCase{"AnnouncedFileOverTheRoomLeft", true, "application/octet-stream", false},
                      BoundCase{"StreamedFileOverTheRoomLeft", false, "application/octet-stream", false}),
    [](const ::testing::TestParamInfo<BoundCase>& info) { return info.param.name; });

TEST_P(BodyBound, ALargerBodyFailsWithTheStoresErrorIsNotStoredAndTheCrawlGoesOn) {
    const BoundCase& c = GetParam();
    StreamingSite site(c.announced, c.contentType);
    ChannelId id = NewChannel(site.Url("/"));
    CrawlSettings settings = Settings(site.Url("/"), kCrawlFiles);
    if (c.channelLimit)
        settings.maxChannelSize = kBound;
    std::string error;
    {
        KivDbClient writer(*_db, id);
        ASSERT_FALSE(writer.ConstructionError());
        if (!c.channelLimit)
            writer.LimitSize(kBound);
        ClassicCrawler crawler(settings, writer, StoreMode::eCompressorPool);
        Win::ErrorHolder err;
        crawler.Crawl(nullptr, err);
        error = Win::ToNarrow(err.Text());
        Win::ErrorHolder commit;
        writer.Commit(commit);
        EXPECT_FALSE(commit) << Win::ToNarrow(commit.Text());
    }
    EXPECT_EQ(error, "Data file is full");
    test::StoredChannel stored = Stored(id);
    EXPECT_EQ(stored.names,
              (std::vector<std::string>{NameOf(site.Url("/")), NameOf(site.Url("/after.html"))}));
    EXPECT_EQ(stored[NameOf(site.Url("/after.html"))].bytes, "<html>after</html>");

    ASSERT_TRUE(site.WaitForPeerClose()) << "the crawl never closed the large body's connection";
    // What the sockets and the transfer's buffer took before the close: a
    // few megabytes, nowhere near the stream.
    EXPECT_LT(site.Sent(), kStreamSize / 8);
}

using BodyAtTheBound = test::CrawlTest;

// Exactly at the bound the body is still held and stored.
TEST_F(BodyAtTheBound, ABodyOfExactlyTheChannelLimitIsStored) {
    httplib::Server server;
    const std::string file(kBound, 'f');
    server.Get("/", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(file, "application/octet-stream");
    });
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread listener([&] { server.listen_after_bind(); });
    std::string url = "http://127.0.0.1:" + std::to_string(port) + "/";
    CrawlSettings settings = Settings(url, kCrawlFiles);
    settings.maxChannelSize = kBound;
    ChannelId id = NewChannel(url);
    EXPECT_EQ(Crawl(id, settings), "");
    server.stop();
    listener.join();
    EXPECT_EQ(Stored(id)[NameOf(url)].bytes, file);
}

}  // namespace
