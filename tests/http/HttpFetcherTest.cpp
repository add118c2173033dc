#include "Kiv/src/Crawler/HttpFetcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <set>

#include "ForwardProxy.h"
#include "LocalServers.h"
#include "TestSupport.h"
#include "WinLib2/Registry.h"
#include "WinLib2/Secret.h"

using namespace std::chrono_literals;

namespace {

struct RecordedProgress : BodyProgress {
    std::vector<std::pair<std::size_t, std::uint32_t>> calls;
    std::function<void()> onBytes;
    void Bytes(std::size_t received, std::uint32_t expected) override {
        calls.emplace_back(received, expected);
        if (onBytes)
            onBytes();
    }
};

// What one URL gave: the first error's text, the status, the body.
struct Fetched {
    std::u16string error;
    std::optional<std::uint32_t> status;
    std::string body;
};

// Every case runs with the blocking calls on the request thread and on
// the caller's own thread.
class Fetching : public ::testing::TestWithParam<CallThread> {
protected:
    Fetching() { test::UseRegistryIn(_registry); }

    void SetSetting(const char16_t* name, std::uint32_t number) {
        Win::SimpleKey key;
        key.Create(Win::Registry::kLocalMachine, Win::kKivKey);
        key.SetNumber(name, number);
    }
    void SetSetting(const char16_t* name, const std::u16string& text) {
        Win::SimpleKey key;
        key.Create(Win::Registry::kLocalMachine, Win::kKivKey);
        key.SetText(name, text);
    }

    std::unique_ptr<HttpFetcher> OpenFetcher(const std::string& user = "", const std::string& password = "") {
        auto fetcher = std::make_unique<HttpFetcher>(user, password, _abort, GetParam());
        Win::ErrorHolder err;
        fetcher->OpenInternet(err);
        EXPECT_FALSE(err) << Win::ToNarrow(err.Text());
        return fetcher;
    }

    Fetched Fetch(HttpFetcher& fetcher, const std::string& url, std::size_t hostIndex = 0) {
        Fetched fetched;
        Win::ErrorHolder err;
        Platform::HttpRequest request = fetcher.OpenRequest(url, hostIndex, err);
        if (err) {
            fetched.error = err.Text();
            EXPECT_FALSE(request);
            return fetched;
        }
        fetched.status = fetcher.QueryStatus(request);
        RecordedProgress progress;
        ResponseBody body;
        fetcher.ReadBody(request, progress,
                         fetcher.QueryNumber(request, ResponseHeader::eContentLength).value_or(0),
                         BodyLimit(), body, err);
        fetched.error = err.Text();
        fetched.body = body.View();
        return fetched;
    }

    test::TempFolder _registry;
    std::atomic<std::int32_t> _abort{0};
};

std::unique_ptr<test::LocalHttpServer> EchoServer() {
    return std::make_unique<test::LocalHttpServer>([](httplib::Server& s) {
        s.Get(R"(/.*)", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.target + " from port " + std::to_string(req.remote_port), "text/plain");
        });
    });
}

// Headers and a first part of the body, then nothing more.
test::ScriptedServer::Script StallAfter(const std::string& bytes) {
    return [bytes](test::ScriptedConnection& c) {
        c.ReadHead();
        c.Send("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n" + bytes);
        c.HangUntilStopped();
    };
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(CallThreads, Fetching,
                         ::testing::Values(CallThread::eRequestThread, CallThread::eCallersThread),
                         [](const ::testing::TestParamInfo<CallThread>& info) {
                             return info.param == CallThread::eRequestThread ? "OnTheRequestThread"
                                                                             : "OnTheCallersThread";
                         });

TEST_P(Fetching, ReadsBodiesWholeAndReportsTheirGrowth) {
    std::string bytes(10000, 'x');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i % 251);
    test::LocalHttpServer server([&](httplib::Server& s) {
        s.Get("/sized",
              [&](const httplib::Request&, httplib::Response& res) { res.set_content(bytes, "image/gif"); });
        s.Get("/unsized", [&](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/html", [&](std::size_t offset, httplib::DataSink& sink) {
                if (offset < bytes.size())
                    sink.write(bytes.data() + offset, std::min<std::size_t>(3000, bytes.size() - offset));
                else
                    sink.done();
                return true;
            });
        });
    });
    auto fetcher = OpenFetcher();
    for (const char* path : {"/sized", "/unsized"}) {
        Win::ErrorHolder err;
        Platform::HttpRequest request = fetcher->OpenRequest(server.Url(path), 0, err);
        ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
        std::uint32_t expected = fetcher->QueryNumber(request, ResponseHeader::eContentLength).value_or(0);
        EXPECT_EQ(expected, path == std::string("/sized") ? 10000u : 0u);
        RecordedProgress progress;
        ResponseBody body;
        fetcher->ReadBody(request, progress, expected, BodyLimit(), body, err);
        EXPECT_FALSE(err) << path;
        EXPECT_TRUE(body.View() == bytes) << path;
        EXPECT_EQ(body.Data()[body.Size()], 0) << path;
        ASSERT_FALSE(progress.calls.empty());
        EXPECT_EQ(progress.calls.back(), std::make_pair(std::size_t(10000), expected)) << path;
        for (std::size_t i = 1; i < progress.calls.size(); ++i) {
            EXPECT_GT(progress.calls[i].first, progress.calls[i - 1].first);
            EXPECT_LE(progress.calls[i].first - progress.calls[i - 1].first, 4095u);
        }
    }
}

TEST_P(Fetching, ReportsStatusAndHeadersWithoutFollowingRedirects) {
    std::atomic<int> targetHits{0};
    test::LocalHttpServer server([&](httplib::Server& s) {
        s.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_header("Location", "http://elsewhere.test/target");
            res.set_header("Date", "Sun, 06 Nov 1994 08:49:37 GMT");
            res.set_content("<p>moved</p>", "text/html; charset=iso-8859-1");
        });
        s.Get("/target", [&](const httplib::Request&, httplib::Response& res) {
            ++targetHits;
            res.set_content("target", "text/plain");
        });
    });
    auto fetcher = OpenFetcher();
    for (std::uint32_t status : {200u, 301u, 302u, 303u, 404u}) {
        Win::ErrorHolder err;
        Platform::HttpRequest request =
            fetcher->OpenRequest(server.Url("/status/" + std::to_string(status)), 0, err);
        ASSERT_FALSE(err) << status;
        EXPECT_EQ(fetcher->QueryStatus(request), status);
        EXPECT_EQ(fetcher->QueryHeader(request, ResponseHeader::eLocation), "http://elsewhere.test/target");
        EXPECT_EQ(fetcher->QueryHeader(request, ResponseHeader::eDate), "Sun, 06 Nov 1994 08:49:37 GMT");
        EXPECT_EQ(fetcher->QueryHeader(request, ResponseHeader::eContentType),
                  "text/html; charset=iso-8859-1");
        EXPECT_EQ(fetcher->QueryNumber(request, ResponseHeader::eContentLength), 12u);
    }
    EXPECT_EQ(targetHits, 0);
}

TEST_P(Fetching, AbsentHeadersAndAZeroStatusOrLengthAreUnknown) {
    test::ScriptedServer server([](test::ScriptedConnection& c) {
        c.ReadHead();
        c.Send("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
    });
    auto fetcher = OpenFetcher();
    Win::ErrorHolder err;
    Platform::HttpRequest request = fetcher->OpenRequest(server.Url("/"), 0, err);
    ASSERT_FALSE(err);
    EXPECT_EQ(fetcher->QueryHeader(request, ResponseHeader::eContentType), "");
    EXPECT_EQ(fetcher->QueryHeader(request, ResponseHeader::eLocation), "");
    EXPECT_EQ(fetcher->QueryNumber(request, ResponseHeader::eContentLength), std::nullopt);
    EXPECT_EQ(fetcher->QueryNumber(request, ResponseHeader::eDate), std::nullopt);
}

TEST_P(Fetching, KeepsTheConnectionWhileTheHostIndexStays) {
    auto server = EchoServer();
    auto fetcher = OpenFetcher();
    auto portOf = [](const Fetched& fetched) { return fetched.body.substr(fetched.body.rfind(' ') + 1); };
    std::string first = portOf(Fetch(*fetcher, server->Url("/a.html"), 0));
    std::string second = portOf(Fetch(*fetcher, server->Url("/b.html?x=1#fragment"), 0));
    std::string otherIndex = portOf(Fetch(*fetcher, server->Url("/c.html"), 1));
    std::string backAgain = portOf(Fetch(*fetcher, server->Url("/d.html"), 0));
    EXPECT_EQ(first, second);
    EXPECT_NE(second, otherIndex);
    EXPECT_NE(otherIndex, backAgain);
    EXPECT_EQ(Fetch(*fetcher, server->Url("/p;param?q=1#f"), 0).body.substr(0, 13), "/p;param?q=1 ");
}

TEST_P(Fetching, CredentialsWrittenInTheUrlOverrideTheChannels) {
    std::mutex lock;
    std::vector<std::string> authorizations;
    test::LocalHttpServer server([&](httplib::Server& s) {
        s.Get("/private", [&](const httplib::Request& req, httplib::Response& res) {
            if (!req.has_header("Authorization")) {
                res.status = 401;
                res.set_header("WWW-Authenticate", "Basic realm=\"r\"");
                return;
            }
            std::lock_guard<std::mutex> guard(lock);
            authorizations.push_back(req.get_header_value("Authorization"));
            res.set_content("welcome", "text/plain");
        });
    });
    auto fetcher = OpenFetcher("chan", "pw");
    std::string withUrlCredentials =
        "http://url:secret@127.0.0.1:" + std::to_string(server.Port()) + "/private";
    std::string withUrlUser = "http://url@127.0.0.1:" + std::to_string(server.Port()) + "/private";
    EXPECT_EQ(Fetch(*fetcher, server.Url("/private"), 0).body, "welcome");
    EXPECT_EQ(Fetch(*fetcher, withUrlCredentials, 1).body, "welcome");
    EXPECT_EQ(Fetch(*fetcher, withUrlUser, 2).body, "welcome");
    // The answers came over the network, which orders nothing for the thread sanitizer.
    std::lock_guard<std::mutex> guard(lock);
    EXPECT_EQ(authorizations,
              (std::vector<std::string>{"Basic Y2hhbjpwdw==", "Basic dXJsOnNlY3JldA==", "Basic dXJsOnB3"}));
}

TEST_P(Fetching, AServerThatNeverAnswersTimesOutAndTheNextUrlIsServed) {
    SetSetting(u"TimeOut", 1);
    test::ScriptedServer silent([](test::ScriptedConnection& c) { c.HangUntilStopped(); });
    auto working = EchoServer();
    auto fetcher = OpenFetcher();
    EXPECT_EQ(Fetch(*fetcher, silent.Url("/"), 0).error, kTimedOut.Text());
    Fetched next = Fetch(*fetcher, working->Url("/next.html"), 1);
    EXPECT_EQ(next.error, u"");
    EXPECT_EQ(next.status, 200u);
    EXPECT_EQ(next.body.substr(0, 11), "/next.html ");
}

TEST_P(Fetching, TheTimeOutIsReadAfreshForEveryUrl) {
    SetSetting(u"TimeOut", 600);
    test::ScriptedServer silent([](test::ScriptedConnection& c) { c.HangUntilStopped(); });
    auto working = EchoServer();
    auto fetcher = OpenFetcher();
    EXPECT_EQ(Fetch(*fetcher, working->Url("/first"), 0).status, 200u);
    SetSetting(u"TimeOut", 1);
    EXPECT_EQ(Fetch(*fetcher, silent.Url("/"), 1).error, kTimedOut.Text()) << "ends after 1 s, not 600";
}

TEST_P(Fetching, ABodyThatStallsTimesOutWithWhatArrived) {
    SetSetting(u"TimeOut", 1);
    test::ScriptedServer stalling(StallAfter("partial"));
    auto working = EchoServer();
    auto fetcher = OpenFetcher();
    Fetched stalled = Fetch(*fetcher, stalling.Url("/"), 0);
    EXPECT_EQ(stalled.error, kTimedOut.Text());
    EXPECT_EQ(stalled.body, "partial");
    EXPECT_EQ(Fetch(*fetcher, working->Url("/after"), 1).status, 200u);
}

TEST_P(Fetching, AnAbortDuringABodyReadEndsWithNothing) {
    test::ScriptedServer stalling(StallAfter(std::string(5000, 'b')));
    auto fetcher = OpenFetcher();
    Win::ErrorHolder err;
    Platform::HttpRequest request = fetcher->OpenRequest(stalling.Url("/"), 0, err);
    ASSERT_FALSE(err);
    RecordedProgress progress;
    progress.onBytes = [this] { _abort = 1; };
    ResponseBody body;
    fetcher->ReadBody(request, progress, 100000, BodyLimit(), body, err);
    EXPECT_EQ(std::u16string(err.Text()), kAbortedByUser.Text());
    EXPECT_EQ(body.Size(), 0u);
    EXPECT_EQ(progress.calls.size(), 1u);
}

// A body is never held past its limit; the connection it leaves unread is
// not used again, so the next request on the host is answered whole.
TEST_P(Fetching, ABodyPastItsLimitFailsWithTheLimitsErrorHavingHeldNoMore) {
    static constexpr Win::FixedException kTooLarge{u"too large"};
    constexpr std::size_t kLimit = 10000;
    const std::string large(5 * kLimit, 'L');
    test::LocalHttpServer server([&](httplib::Server& s) {
        s.Get("/announced",
              [&](const httplib::Request&, httplib::Response& res) { res.set_content(large, "text/html"); });
        s.Get("/at-the-limit", [&](const httplib::Request&, httplib::Response& res) {
            res.set_content(large.substr(0, kLimit), "text/html");
        });
        s.Get("/streamed", [&](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/html", [&](std::size_t offset, httplib::DataSink& sink) {
                if (offset < large.size())
                    sink.write(large.data() + offset, std::min<std::size_t>(3000, large.size() - offset));
                else
                    sink.done();
                return true;
            });
        });
        s.Get("/next",
              [](const httplib::Request&, httplib::Response& res) { res.set_content("next", "text/plain"); });
    });
    struct Case {
        const char* path;
        const char16_t* error;
        std::size_t body;
        std::size_t mostProgress;  // the most bytes ever held
    } cases[] = {
        {"/announced", kTooLarge.Text(), 0, 0},  // nothing is read at all
        {"/streamed", kTooLarge.Text(), 0, kLimit},
        {"/at-the-limit", u"", kLimit, kLimit},
    };
    auto fetcher = OpenFetcher();
    for (const Case& c : cases) {
        Win::ErrorHolder err;
        Platform::HttpRequest request = fetcher->OpenRequest(server.Url(c.path), 0, err);
        ASSERT_FALSE(err) << c.path;
        RecordedProgress progress;
        ResponseBody body;
        fetcher->ReadBody(request, progress,
                          fetcher->QueryNumber(request, ResponseHeader::eContentLength).value_or(0),
                          BodyLimit(kLimit, kTooLarge), body, err);
        request.Close();
        EXPECT_EQ(std::u16string(err.Text()), c.error) << c.path;
        EXPECT_EQ(body.Size(), c.body) << c.path;
        std::size_t most = 0;
        for (const auto& [received, expected] : progress.calls)
            most = std::max(most, received);
        EXPECT_LE(most, c.mostProgress) << c.path;
        EXPECT_EQ(Fetch(*fetcher, server.Url("/next")).body, "next") << "after " << c.path;
    }
}

TEST_P(Fetching, ABodyCutShortFailsWithWhatArrived) {
    test::ScriptedServer server([](test::ScriptedConnection& c) {
        c.ReadHead();
        c.Send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n0123456789");
    });
    auto fetcher = OpenFetcher();
    Fetched cut = Fetch(*fetcher, server.Url("/"));
    EXPECT_EQ(cut.error, kReadFailed.Text());
    EXPECT_EQ(cut.body, "0123456789");
}

TEST_P(Fetching, UrlsThatCannotBeRequestedFailBeforeSending) {
    int closedPort;
    {
        test::ScriptedServer gone([](test::ScriptedConnection&) {});
        closedPort = gone.Port();
    }
    auto fetcher = OpenFetcher();
    struct Case {
        std::string url;
        const char16_t* error;
    } cases[] = {
        {"http:///no-host", kConnectFailed.Text()},
        {"no url at all", kConnectFailed.Text()},
        {"http://a b/", kSendFailed.Text()},
        {"http://127.0.0.1:" + std::to_string(closedPort) + "/", kSendFailed.Text()},
        {"http://127.0.0.1:1/a\r\nX-Injected: 1", kSendFailed.Text()},
    };
    std::size_t hostIndex = 0;
    for (const Case& c : cases)
        EXPECT_EQ(Fetch(*fetcher, c.url, hostIndex++).error, c.error) << c.url;
}

TEST_P(Fetching, GoesThroughTheProxyWithItsAuthorization) {
    auto site = EchoServer();
    struct Case {
        std::string credentials;
        bool protect;
        std::string authorization;
    } cases[] = {
        {"", false, "(none)"},
        {"user:pw@", true, "Basic dXNlcjpwdw=="},
        {"user:pw@", false, "Basic dXNlcjpwdw=="},
        {"user@", true, "(none)"},
    };
    for (const Case& c : cases) {
        test::ForwardProxy proxy;
        std::u16string value =
            Win::ToWide("http://" + c.credentials + "127.0.0.1:" + std::to_string(proxy.Port()));
        SetSetting(u"Proxy", c.protect ? Win::ProtectSecret(value) : value);
        auto fetcher = OpenFetcher();
        Fetched fetched = Fetch(*fetcher, site->Url("/page.html"));
        EXPECT_EQ(fetched.body.substr(0, 11), "/page.html ") << c.credentials;
        std::vector<std::string> heads = proxy.Heads();
        ASSERT_EQ(heads.size(), 1u) << c.credentials;
        EXPECT_EQ(heads[0].substr(0, heads[0].find("\r\n")), "GET " + site->Url("/page.html") + " HTTP/1.1");
        EXPECT_EQ(test::HeaderIn(heads[0], "Proxy-Authorization"), c.authorization) << c.credentials;
        EXPECT_EQ(test::HeaderIn(heads[0], "User-Agent"),
                  "Mozilla/2.0 (compatible; MSIE 3.02; Windows CE; PPC; 240x320)");
        EXPECT_EQ(test::HeaderIn(heads[0], "Accept"), "text/*, image/*, */*");
    }
}

TEST_P(Fetching, AProxyValueWithoutAHostCannotOpenTheInternet) {
    SetSetting(u"Proxy", u"http://");
    HttpFetcher fetcher("", "", _abort, GetParam());
    Win::ErrorHolder err;
    fetcher.OpenInternet(err);
    EXPECT_EQ(std::u16string(err.Text()), kInternetFailed.Text());
}

// Requests started together are all under way before the first is waited
// for: the server answers none until it holds as many as the fetcher's
// connections, and they come on that many network connections, no more.
TEST(FetchingTogether, RequestsStartedTogetherAreUnderWayOnTheirOwnConnections) {
    test::TempFolder registry;
    test::UseRegistryIn(registry);
    if (!Platform::HttpTransfer::CallsEndInTime())
        GTEST_SKIP() << "the HTTP library's calls may block: one request at a time";
    constexpr std::size_t kConnections = 3;
    std::mutex lock;
    std::condition_variable arrived;
    std::size_t waiting = 0;
    std::size_t late = 0;  // answered without the others having come
    std::set<int> ports;
    test::LocalHttpServer server([&](httplib::Server& s) {
        s.Get(R"(/(\d+))", [&](const httplib::Request& req, httplib::Response& res) {
            std::unique_lock<std::mutex> guard(lock);
            ports.insert(req.remote_port);
            ++waiting;
            arrived.notify_all();
            // The watchdog: a fetcher that sends one at a time gets its answers late, not never.
            if (!arrived.wait_for(guard, 5s, [&] { return waiting >= kConnections; }))
                ++late;
            res.set_content("object " + req.matches[1].str(), "text/plain");
        });
    });
    std::atomic<std::int32_t> abort{0};
    HttpFetcher fetcher("", "", abort, kConnections);
    Win::ErrorHolder err;
    fetcher.OpenInternet(err);
    ASSERT_FALSE(err);
    for (int round = 0; round < 2; ++round) {
        {
            std::lock_guard<std::mutex> guard(lock);
            waiting = 0;
        }
        std::vector<Platform::HttpRequest> requests;
        for (std::size_t i = 0; i < kConnections; ++i) {
            requests.push_back(fetcher.StartRequest(server.Url("/" + std::to_string(i)), 0, err));
            ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
        }
        for (std::size_t i = 0; i < kConnections; ++i) {
            fetcher.AwaitResponse(requests[i], err);
            ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
            ResponseBody body;
            RecordedProgress progress;
            fetcher.ReadBody(requests[i], progress, 0, BodyLimit(), body, err);
            EXPECT_EQ(body.View(), "object " + std::to_string(i));
        }
    }
    std::lock_guard<std::mutex> guard(lock);
    EXPECT_EQ(late, 0u);
    EXPECT_EQ(ports.size(), kConnections) << "the second round reuses the first round's connections";
}
