/*
 * Drives HttpRequest over loopback sockets and compares what reaches the wire, and what comes
 * back, with fixed expectations. Most tests start a server, open a GET on a connection to its port
 * with test::OpenGet, run it with test::Perform, then check the Exchange and the headers kept in
 * the request. Routed httplib servers give well-formed replies, while ScriptedServer sends raw
 * bytes wherever a reply must be cut short, malformed or stalled. Server callbacks run apart from
 * the test body, so what they report goes through atomics and promises, and what they capture by
 * reference is declared before the server.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>

#include "HttpClient.h"
#include "LocalServers.h"

using Platform::HttpRequest;

namespace {

// The tests talk to 127.0.0.1 only: proxies named by the environment stay out.
[[maybe_unused]] const bool kNoEnvironmentProxy = [] {
    // The lambda runs while the constant is initialized, so the variables are gone before a test
    // opens a connection. Environment names are case-sensitive, hence both spellings of each.
    for (const char* name :
         {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        unsetenv(name);
    return true;
}();

// Longest wait for a call that Interrupt should have ended. A passing run doesn't come near it.
constexpr auto kBound = std::chrono::seconds(30);

// Builds a body in which a lost, repeated or swapped piece shows up in a comparison. Letters step
// by 7, and every 251 bytes the sequence shifts by one more, which breaks the plain repeat of 26.
// Index 1 gives 'h' (7), index 4 gives 'c' (28 % 26 = 2), and index 251 gives 'q' (1758 % 26 = 16)
// where the step alone would give 'p'.
std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
    return bytes;
}

}  // namespace

TEST(HttpRequest, ReadsBodiesWithAndWithoutContentLength) {
    const std::string big = Pattern(300000);
    // The handlers hold big by reference, so it has to be declared before the server and outlive
    // it.
    test::LocalHttpServer server([&](httplib::Server& s) {
        s.Get("/sized", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello sized", "text/plain");
        });
        s.Get("/big", [&](const httplib::Request&, httplib::Response& res) {
            res.set_content(big, "application/octet-stream");
        });
        s.Get("/chunked", [&](const httplib::Request&, httplib::Response& res) {
            // The library calls this again with offset advanced by what was written. Here 30 calls
            // write 10000 bytes each, and the next one finds offset at 300000 and ends the body.
            // Returning false would abort the reply instead.
            res.set_chunked_content_provider("text/plain", [&](std::size_t offset, httplib::DataSink& sink) {
                if (offset < big.size())
                    sink.write(big.data() + offset, std::min<std::size_t>(10000, big.size() - offset));
                else
                    sink.done();
                return true;
            });
        });
    });
    // With neither a length nor chunks, the close of the connection is the only mark of where this
    // body ends.
    test::ScriptedServer closeDelimited([](test::ScriptedConnection& c) {
        c.ReadHead();
        c.Send("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\nuntil the end");
    });

    auto connection = test::ConnectTo(server.Port());
    struct Case {
        std::string path;
        std::string body;
        // Nothing for the chunked reply, which has no Content-Length header even though its body
        // is as long as the one from /big.
        std::optional<std::uint32_t> length;
    } cases[] = {
        {"/sized", "hello sized", 11u},
        {"/big", big, 300000u},
        {"/chunked", big, std::nullopt},
    };
    for (const Case& c : cases) {
        HttpRequest request = test::OpenGet(connection, c.path);
        test::Exchange exchange = test::Perform(request);
        EXPECT_TRUE(exchange.sent) << c.path;
        EXPECT_EQ(exchange.status, 200u) << c.path;
        EXPECT_TRUE(exchange.bodyComplete) << c.path;
        // Compared inside EXPECT_TRUE so that a mismatch prints the size received, not two bodies
        // of 300000 bytes.
        EXPECT_TRUE(exchange.body == c.body) << c.path << " got " << exchange.body.size() << " bytes";
        EXPECT_EQ(request.HeaderNumber("Content-Length"), c.length) << c.path;
    }

    test::Exchange untilClosed = test::Get(test::ConnectTo(closeDelimited.Port()), "/");
    // A close counts as a complete body only because no length was promised;
    // ABodyCutShortFailsAfterTheBytesThatCame covers the opposite case.
    EXPECT_TRUE(untilClosed.bodyComplete);
    EXPECT_EQ(untilClosed.body, "until the end");
}

TEST(HttpRequest, ReportsRedirectsAndErrorsAsStatusWithoutFollowing) {
    std::atomic<int> targetHits{0};
    test::LocalHttpServer server([&](httplib::Server& s) {
        // The digits in the path choose the status, and Location repeats them, so each reply can
        // be matched to its own request. Errors such as 404 carry a Location too, which shows the
        // header is readable whatever the status.
        s.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_header("Location", "/target?from=" + std::string(req.matches[1]));
            res.set_content("moved", "text/plain");
        });
        s.Get("/target", [&](const httplib::Request&, httplib::Response& res) {
            ++targetHits;
            res.set_content("target", "text/plain");
        });
    });
    auto connection = test::ConnectTo(server.Port());
    // A 304 can't join this list: HTTP gives it no body, and the loop expects "moved" each time.
    for (int status : {300, 301, 302, 303, 307, 404, 500}) {
        HttpRequest request = test::OpenGet(connection, "/status/" + std::to_string(status));
        test::Exchange exchange = test::Perform(request);
        EXPECT_TRUE(exchange.sent);
        EXPECT_EQ(exchange.status, static_cast<std::uint32_t>(status));
        EXPECT_EQ(request.HeaderValue("Location"), "/target?from=" + std::to_string(status));
        EXPECT_EQ(exchange.body, "moved");
    }
    // The Location leads to a real route on the same server, so a client that followed even one
    // redirect would raise this count.
    EXPECT_EQ(targetHits, 0);
}

// The head promises 100 bytes and 10 arrive before the close. The send still succeeds, because the
// head was whole, and the ten bytes are kept, so bodyComplete alone tells the caller that 90 are
// missing.
TEST(HttpRequest, ABodyCutShortFailsAfterTheBytesThatCame) {
    test::ScriptedServer server([](test::ScriptedConnection& c) {
        c.ReadHead();
        c.Send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n0123456789");
    });
    test::Exchange exchange = test::Get(test::ConnectTo(server.Port()), "/");
    EXPECT_TRUE(exchange.sent);
    EXPECT_EQ(exchange.body, "0123456789");
    EXPECT_FALSE(exchange.bodyComplete);
}

TEST(HttpRequest, ReadsHeadersBackAsText) {
    test::LocalHttpServer server([](httplib::Server& s) {
        s.Get("/pic", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Date", "Tue, 15 Nov 1994 08:12:31 GMT");
            res.set_content("GIF87a", "image/gif");
        });
    });
    HttpRequest request = test::OpenGet(test::ConnectTo(server.Port()), "/pic");
    EXPECT_EQ(request.StatusCode(), std::nullopt);  // nothing before the headers are in
    test::Exchange exchange = test::Perform(request);
    EXPECT_EQ(request.HeaderValue("Date"), "Tue, 15 Nov 1994 08:12:31 GMT");
    // Header names match without regard to case.
    EXPECT_EQ(request.HeaderValue("content-type"), "image/gif");
    // An absent header gives nullopt, which differs from the empty string given for a header that
    // is present without a value.
    EXPECT_EQ(request.HeaderValue("Location"), std::nullopt);
    EXPECT_EQ(request.HeaderNumber("Content-Length"), 6u);
}

TEST(HttpRequest, ReusesTheNetworkConnectionOfOneHost) {
    test::LocalHttpServer server([](httplib::Server& s) {
        s.Get(R"(/.*)", [](const httplib::Request& req, httplib::Response& res) {
            // The reply is the client's own port as the server sees it, so equal bodies mean that
            // both requests came over the same socket.
            res.set_content(std::to_string(req.remote_port), "text/plain");
        });
    });
    auto connection = test::ConnectTo(server.Port());
    std::string first = test::Get(connection, "/a.html").body;
    std::string second = test::Get(connection, "/b.html").body;
    // Without this, two failed fetches would compare equal as empty strings.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    // Reuse belongs to the connection object: a second one to the same server and port gets its
    // own socket.
    std::string elsewhere = test::Get(test::ConnectTo(server.Port()), "/c.html").body;
    EXPECT_NE(first, elsewhere);
}

TEST(HttpRequest, SendsTheObjectNameAsWrittenWithTheAgentAndAcceptedTypes) {
    std::promise<std::string> head;
    test::ScriptedServer server([&](test::ScriptedConnection& c) {
        // A promise takes one value, so this script may run only once; a second run would throw
        // from set_value.
        head.set_value(c.ReadHead());
        c.Send("HTTP/1.1 204 No Content\r\n\r\n");
    });
    // Only the space is rewritten, to %20. The dot segments stay unresolved, and %41 is neither
    // decoded nor escaped again.
    test::Exchange exchange = test::Get(test::ConnectTo(server.Port()), "/a/../b c;p?q=1&r=%41");
    EXPECT_EQ(exchange.status, 204u);
    std::string received = head.get_future().get();
    EXPECT_EQ(received.substr(0, received.find("\r\n")), "GET /a/../b%20c;p?q=1&r=%41 HTTP/1.1");
    // The leading line break ties the match to the start of a header line, and the trailing one to
    // the end of the value.
    EXPECT_NE(received.find("\r\nUser-Agent: TestAgent/1.0\r\n"), std::string::npos) << received;
    EXPECT_NE(received.find("\r\nAccept: text/*, image/*, */*\r\n"), std::string::npos) << received;
    EXPECT_EQ(received.find("Authorization"), std::string::npos) << received;
}

TEST(HttpRequest, AnswersAChallengeWithTheConnectionsCredentials) {
    test::LocalHttpServer server([](httplib::Server& s) {
        s.Get("/private", [](const httplib::Request& req, httplib::Response& res) {
            // Any other value, or none, gets the challenge below, so a client that waits to be
            // asked needs a second request to reach "secret".
            if (req.get_header_value("Authorization") == "Basic dXNlcjpwYXNz") {
                res.set_content("secret", "text/plain");
                return;
            }
            res.status = 401;
            res.set_header("WWW-Authenticate", "Basic realm=\"test\"");
            res.set_content("who are you", "text/plain");
        });
    });
    test::Exchange withCredentials = test::Get(test::ConnectTo(server.Port(), "user", "pass"), "/private");
    EXPECT_EQ(withCredentials.status, 200u);
    EXPECT_EQ(withCredentials.body, "secret");
    test::Exchange wrongCredentials = test::Get(test::ConnectTo(server.Port(), "user", "nope"), "/private");
    // Rejected credentials end as an ordinary 401 status, not as a failed send.
    EXPECT_EQ(wrongCredentials.status, 401u);
    test::Exchange without = test::Get(test::ConnectTo(server.Port()), "/private");
    EXPECT_EQ(without.status, 401u);
    EXPECT_EQ(without.body, "who are you");
}

TEST(HttpRequest, RefusesHostsAndNamesThatWouldChangeTheRequest) {
    // Nothing in this test touches the network: requests are opened but no transfer is started, so
    // each refusal comes from checking the arguments.
    auto root = Platform::InternetRoot::Open("TestAgent/1.0", Platform::InternetAccess::ePreconfigured, "");
    EXPECT_FALSE(Platform::InternetConnection::Open(root, "", 80, "", ""));
    EXPECT_FALSE(Platform::InternetRoot::Open("TestAgent/1.0", Platform::InternetAccess::eNamedProxy, ""));
    // These characters would end the host part of a URL or give it another meaning: '/', '?' and
    // '#' close it, '@' makes the text before it user information, and ':' starts a port. The
    // result of Open isn't checked by itself, so either step may refuse, as long as no usable
    // request comes out.
    for (const char* host : {"a?b", "a/b", "a b", "a@b", "a#b", "a\r\nb", "a:1", "[::1]"}) {
        auto connection = Platform::InternetConnection::Open(root, host, 80, "", "");
        EXPECT_FALSE(test::OpenGet(connection, "/")) << host;
    }
    auto connection = Platform::InternetConnection::Open(root, "127.0.0.1", 80, "", "");
    EXPECT_FALSE(test::OpenGet(connection, "/a\r\nX-Injected: 1"));
    // The explicit length keeps the zero byte and the 'b' after it; built from the bare literal,
    // the string would stop at "/a" and test nothing.
    EXPECT_FALSE(test::OpenGet(connection, std::string("/a\0b", 4)));
    HttpRequest request = test::OpenGet(connection, "/");
    // A lone line feed is refused as well, while CR LF between whole headers is the accepted
    // separator, as the last check shows.
    EXPECT_FALSE(request.AddHeaders("X-A: 1\nX-Injected: 2"));
    EXPECT_FALSE(request.AddHeaders(std::string("X-A: 1\0X-Injected: 2", 20)));
    EXPECT_TRUE(request.AddHeaders("X-A: 1\r\nX-B: 2\r\n"));
}

TEST(HttpRequest, InterruptEndsABlockedSendAndABlockedRead) {
    std::promise<void> asked;
    test::ScriptedServer silent([&](test::ScriptedConnection& c) {
        c.ReadHead();
        asked.set_value();
        c.HangUntilStopped();
    });
    HttpRequest request = test::OpenGet(test::ConnectTo(silent.Port()), "/");
    // Send blocks until a reply head arrives, which this server withholds, so it needs a thread of
    // its own.
    auto sending = std::async(std::launch::async, [&] { return request.Transfer()->Send(); });
    // Once the server has read the request, Send has nothing left to do but wait for the reply, so
    // Interrupt lands on a blocked call and not on one yet to begin.
    asked.get_future().wait();
    request.Transfer()->Interrupt();
    ASSERT_EQ(sending.wait_for(kBound), std::future_status::ready);
    EXPECT_FALSE(sending.get());

    test::ScriptedServer stalling([](test::ScriptedConnection& c) {
        c.ReadHead();
        c.Send("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\nfirst");
        c.HangUntilStopped();
    });
    HttpRequest stalled = test::OpenGet(test::ConnectTo(stalling.Port()), "/");
    ASSERT_TRUE(stalled.Transfer()->Send());
    char buffer[100];
    std::size_t read = 0;
    // Read returns what has arrived without filling the buffer: 5 bytes of the 100 asked for.
    ASSERT_TRUE(stalled.Transfer()->Read(buffer, sizeof buffer, read));
    EXPECT_EQ(std::string(buffer, read), "first");
    // This thread writes to buffer and read, so the test leaves both alone until reading.get() has
    // returned.
    auto reading =
        std::async(std::launch::async, [&] { return stalled.Transfer()->Read(buffer, sizeof buffer, read); });
    // Still waiting after 200 ms shows that the read is blocked before it is interrupted.
    EXPECT_EQ(reading.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    stalled.Transfer()->Interrupt();
    ASSERT_EQ(reading.wait_for(kBound), std::future_status::ready);
    EXPECT_FALSE(reading.get());
    // An interrupted Read resets the count; it held 5 from the read before.
    EXPECT_EQ(read, 0u);
}

TEST(HttpRequest, OddResponsesGiveResultsWithoutCrashing) {
    const std::string longLine(200000, 'x');
    std::string manyHeaders;
    // 5000 headers are accepted and the 100000 built below are refused, so the library's limit
    // lies somewhere between.
    for (int i = 0; i < 5000; ++i)
        manyHeaders += "X-" + std::to_string(i) + ": v\r\n";
    std::string endlessHeaders;
    for (int i = 0; i < 100000; ++i)
        endlessHeaders += "X-" + std::to_string(i) + ": v\r\n";
    const std::string zeroInLocation("HTTP/1.1 302 M\r\nLocation: /a\0b\r\nContent-Length: 0\r\n\r\n", 52);
    // Replies the HTTP library refuses fail the send; the others are read.
    struct Case {
        const char* what;
        std::string reply;
        std::optional<std::uint32_t> status;  // nothing: the send fails
        std::optional<std::string> location;
        // A value too big for 32 bits reads as the largest one, 4294967295, and doesn't wrap. An
        // interim 100 reply is skipped, so status and length come from the final one.
        std::optional<std::uint32_t> length;
    } cases[] = {
        {"no reply", "", std::nullopt, std::nullopt, std::nullopt},
        {"no status line", "hello world\r\n\r\n", std::nullopt, std::nullopt, std::nullopt},
        {"garbage status", "HTTP/1.1 abc\r\n\r\n", std::nullopt, std::nullopt, std::nullopt},
        {"status 0", "HTTP/1.1 000 Zero\r\nContent-Length: 0\r\n\r\n", std::nullopt, std::nullopt,
         std::nullopt},
        {"header without colon", "HTTP/1.1 200 OK\r\nno colon\r\nContent-Length: 2\r\n\r\nok", std::nullopt,
         std::nullopt, std::nullopt},
        {"zero byte in a header", zeroInLocation, std::nullopt, std::nullopt, std::nullopt},
        {"long header line", "HTTP/1.1 200 OK\r\nX-Long: " + longLine + "\r\n\r\n", std::nullopt,
         std::nullopt, std::nullopt},
        {"length not a number", "HTTP/1.1 200 OK\r\nContent-Length: abc\r\n\r\nbody", std::nullopt,
         std::nullopt, std::nullopt},
        {"folded location", "HTTP/1.1 302 Found\r\nLocation: /a\r\n /b\r\nContent-Length: 0\r\n\r\n", 302u,
         "/a /b", 0u},
        {"location of any bytes",
         "HTTP/1.1 301 M\r\nLocation: \xff\xfe\x80\x01\x7f\r\nContent-Length: 0\r\n\r\n", 301u,
         "\xff\xfe\x80\x01\x7f", 0u},
        {"empty location", "HTTP/1.1 302 M\r\nLocation:\r\nContent-Length: 0\r\n\r\n", 302u, "", 0u},
        {"endless headers", "HTTP/1.1 200 OK\r\n" + endlessHeaders + "\r\n", std::nullopt, std::nullopt,
         std::nullopt},
        {"many headers", "HTTP/1.1 200 OK\r\n" + manyHeaders + "Content-Length: 0\r\n\r\n", 200u,
         std::nullopt, 0u},
        {"length too large", "HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999\r\n\r\nbody", 200u,
         std::nullopt, 4294967295u},
        {"bad chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nbody\r\n", 200u,
         std::nullopt, std::nullopt},
        {"interim then final", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\nx",
         200u, std::nullopt, 1u},
    };
    // Each reply gets a new server and connection, so a broken one can't affect the next case.
    for (const Case& c : cases) {
        test::ScriptedServer server([&](test::ScriptedConnection& connection) {
            connection.ReadHead();
            connection.Send(c.reply);
        });
        HttpRequest request = test::OpenGet(test::ConnectTo(server.Port()), "/");
        // Whether the body was complete isn't checked: "bad chunk" has a good head, so its send
        // succeeds whatever becomes of the body.
        test::Exchange exchange = test::Perform(request);
        EXPECT_EQ(exchange.sent, c.status.has_value()) << c.what;
        EXPECT_EQ(exchange.status, c.status) << c.what;
        // A failed send leaves no headers to read. "header without colon" contains Content-Length:
        // 2, yet both lookups are expected to give nothing.
        EXPECT_EQ(request.HeaderValue("Location"), c.location) << c.what;
        EXPECT_EQ(request.HeaderNumber("Content-Length"), c.length) << c.what;
    }
}
