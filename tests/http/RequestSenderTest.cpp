#include "Kiv/src/Crawler/RequestSender.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>

#include "HttpClient.h"
#include "LocalServers.h"
#include "Platform/MessageBox/MessageBox.h"

using namespace std::chrono_literals;
using Platform::HttpRequest;

namespace {

constexpr auto kGenerous = 30s;  // bounds waits that end long before unless something hangs

std::unique_ptr<test::LocalHttpServer> WorkingServer() {
    return std::make_unique<test::LocalHttpServer>([](httplib::Server& s) {
        s.Get("/ok",
              [](const httplib::Request&, httplib::Response& res) { res.set_content("fine", "text/plain"); });
    });
}

// Sends and reads the whole body through the sender; the body, or "failed".
std::string FetchThrough(RequestSender& sender, int port, const std::string& path) {
    HttpRequest request = test::OpenGet(test::ConnectTo(port), path);
    if (sender.SendRequest(request, kGenerous) != SendResult::eDone)
        return "failed";
    std::string body;
    char buffer[4095];
    std::size_t read = 0;
    while (true) {
        if (sender.ReadData(request, buffer, sizeof buffer, read, kGenerous) != SendResult::eDone)
            return "failed";
        if (read == 0)
            return body;
        body.append(buffer, read);
    }
}

// A server that answers the headers and part of the body, then stalls.
test::ScriptedServer::Script StallAfter(const std::string& bytes) {
    return [bytes](test::ScriptedConnection& c) {
        c.ReadHead();
        c.Send("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n" + bytes);
        c.HangUntilStopped();
    };
}

}  // namespace

TEST(RequestSender, SendsAndReadsOnItsWorker) {
    auto server = WorkingServer();
    RequestSender sender;
    EXPECT_EQ(FetchThrough(sender, server->Port(), "/ok"), "fine");
    EXPECT_EQ(FetchThrough(sender, server->Port(), "/missing"), "");
    EXPECT_TRUE(sender.Stop(2000ms));
}

TEST(RequestSender, GivesUpOnAServerThatNeverAnswersAndServesTheNextRequest) {
    test::ScriptedServer silent([](test::ScriptedConnection& c) { c.HangUntilStopped(); });
    auto working = WorkingServer();
    RequestSender sender;
    HttpRequest request = test::OpenGet(test::ConnectTo(silent.Port()), "/");
    EXPECT_EQ(sender.SendRequest(request, 1000ms), SendResult::eTimedOut);
    request.Close();
    sender.Recover(1000ms);
    EXPECT_EQ(FetchThrough(sender, working->Port(), "/ok"), "fine");
    EXPECT_TRUE(sender.Stop(2000ms));
}

TEST(RequestSender, RecoverEndsAReadThatHangs) {
    test::ScriptedServer stalling(StallAfter("first"));
    auto working = WorkingServer();
    RequestSender sender;
    HttpRequest request = test::OpenGet(test::ConnectTo(stalling.Port()), "/");
    ASSERT_EQ(sender.SendRequest(request, kGenerous), SendResult::eDone);
    char buffer[4095];
    std::size_t read = 0;
    ASSERT_EQ(sender.ReadData(request, buffer, sizeof buffer, read, kGenerous), SendResult::eDone);
    EXPECT_EQ(std::string(buffer, read), "first");
    EXPECT_EQ(sender.ReadData(request, buffer, sizeof buffer, read, 300ms), SendResult::eTimedOut);
    EXPECT_EQ(read, 0u);
    sender.Recover(kGenerous);
    request.Close();
    EXPECT_EQ(FetchThrough(sender, working->Port(), "/ok"), "fine");
    EXPECT_TRUE(sender.Stop(2000ms));
}

TEST(RequestSender, AWorkerThatIsNotBackInTimeIsReplaced) {
    test::ScriptedServer stalling(StallAfter(""));
    auto working = WorkingServer();
    RequestSender sender;
    {
        HttpRequest request = test::OpenGet(test::ConnectTo(stalling.Port()), "/");
        ASSERT_EQ(sender.SendRequest(request, kGenerous), SendResult::eDone);
        char buffer[4095];
        std::size_t read = 0;
        EXPECT_EQ(sender.ReadData(request, buffer, sizeof buffer, read, 100ms), SendResult::eTimedOut);
        sender.Recover(0ms);  // too short for the worker to come back: it is abandoned
    }
    EXPECT_EQ(FetchThrough(sender, working->Port(), "/ok"), "fine");
    EXPECT_TRUE(sender.Stop(2000ms));
}

TEST(RequestSender, AStoppedSenderFailsAtOnce) {
    auto server = WorkingServer();
    RequestSender sender;
    EXPECT_TRUE(sender.Stop(2000ms));
    EXPECT_TRUE(sender.Stop(2000ms));
    HttpRequest request = test::OpenGet(test::ConnectTo(server->Port()), "/ok");
    EXPECT_EQ(sender.SendRequest(request, kGenerous), SendResult::eFailed);
}

TEST(RequestSender, DestroyingASenderThatWasNotStoppedSaysSo) {
    std::vector<Platform::MessageRequest> shown;
    Platform::MessageShower previous =
        Platform::SetMessageShower([&](const Platform::MessageRequest& request) {
            shown.push_back(request);
            return Platform::MessageAnswer::eOk;
        });
    { RequestSender sender; }
    {
        RequestSender stopped;
        stopped.Stop(2000ms);
    }
    Platform::SetMessageShower(previous);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, u"~RequestSender: the thread is still running!");
    EXPECT_EQ(shown[0].caption, u"Destructor of RequestSender");
    EXPECT_EQ(shown[0].icon, Platform::MessageIcon::eWarning);
}

// A response whose first header line is a continuation (obsolete line
// folding with nothing to continue) fails as a bad response, also when it
// follows a response that ended well on the same connection.
TEST(RequestSender, AFoldedFirstHeaderLineFailsTheRequest) {
    std::atomic<int> requests{0};
    test::ScriptedServer server([&](test::ScriptedConnection& c) {
        while (!c.ReadHead().empty())
            c.Send(requests++ == 0 ? "HTTP/1.1 301 Moved\r\nLocation: /b.html\r\nContent-Length: 0\r\n\r\n"
                                   : "HTTP/1.1 200 OK\r\n Folded: on nothing\r\nContent-Length: 2\r\n\r\nok");
    });
    auto connection = test::ConnectTo(server.Port());
    RequestSender sender;
    HttpRequest redirect = test::OpenGet(connection, "/");
    ASSERT_EQ(sender.SendRequest(redirect, kGenerous), SendResult::eDone);
    char buffer[64];
    std::size_t read = 0;
    EXPECT_EQ(sender.ReadData(redirect, buffer, sizeof buffer, read, kGenerous), SendResult::eDone);
    EXPECT_EQ(read, 0u);
    redirect.Close();
    for (int attempt = 0; attempt < 2; ++attempt) {
        HttpRequest folded = test::OpenGet(connection, "/b.html");
        EXPECT_EQ(sender.SendRequest(folded, kGenerous), SendResult::eFailed) << attempt;
    }
    EXPECT_EQ(requests.load(), 3);
    EXPECT_TRUE(sender.Stop(2000ms));
}
