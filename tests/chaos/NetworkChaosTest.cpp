// Synchronization runs against servers on 127.0.0.1 that misbehave on the
// wire: connections reset in the middle of the head or the body, bodies that
// never end or end short, garbage for a status line, a flood of headers, a
// long chain of redirections through many ports. Each run must end, with the
// channel's result a user can read, within TimeOut plus one more TimeOut;
// a body that keeps trickling in ends once the run's "Cancel time" has
// passed by one TimeOut.

#include <sys/socket.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "http/LocalServers.h"
#include "sync/SyncFixture.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr std::uint32_t kTimeOutSeconds = 1;
constexpr auto kTimeOut = std::chrono::seconds(kTimeOutSeconds);
constexpr auto kWatchdog = 150s;  // fails the test instead of hanging

// Makes the close that follows the script's end a reset instead of a FIN.
void ResetOnClose(test::ScriptedConnection& c) {
    linger hard{1, 0};
    setsockopt(c.Socket(), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
}

std::string Head(const std::string& fields) { return "HTTP/1.1 200 OK\r\n" + fields + "\r\n"; }

class NetworkChaos : public test::SyncTest {
protected:
    NetworkChaos() { SetNumber(u"TimeOut", kTimeOutSeconds); }

    struct Outcome {
        std::string result;  // the channel's result text, "" for success
        Clock::duration took{};
        bool ended = false;
        ChannelId id = 0;
    };

    // Synchronizes one channel starting at url; the run is bounded by the watchdog.
    Outcome SynchronizeOne(const std::string& url) {
        ChannelId id = NewChannel(url);
        SynchronizationRun run(Request({id}), _reports);
        Win::ErrorHolder err;
        run.LoadChannels(err);
        EXPECT_FALSE(err);
        Outcome outcome;
        outcome.id = id;
        Clock::time_point start = Clock::now();
        std::future<void> running = std::async(std::launch::async, [&run] { run.Run(); });
        if (running.wait_for(kWatchdog) != std::future_status::ready) {
            ADD_FAILURE() << "the run against " << url << " did not end";
            run.RequestSkip(SkipChoice::eSkipAll);
            running.wait();
            return outcome;
        }
        outcome.took = Clock::now() - start;
        outcome.ended = true;
        outcome.result = ResultText(run, 0);
        return outcome;
    }

    static void ExpectWithinTwoTimeOuts(const Outcome& outcome) {
        EXPECT_TRUE(outcome.ended);
        EXPECT_LE(outcome.took, 2 * kTimeOut)
            << std::chrono::duration_cast<std::chrono::milliseconds>(outcome.took).count() << " ms";
    }
};

struct Misbehaviour {
    const char* name;
    test::ScriptedServer::Script script;
    const char* result;  // the channel's result text
};

TEST_F(NetworkChaos, EveryBrokenAnswerEndsTheChannelWithinTwoTimeOuts) {
    const std::vector<Misbehaviour> cases = {
        {"reset in the middle of the head",
         [](test::ScriptedConnection& c) {
             c.ReadHead();
             c.Send("HTTP/1.1 200 OK\r\nContent-Ty");
             ResetOnClose(c);
         },
         "Failed to send request to remote host."},
        {"reset in the middle of the body",
         [](test::ScriptedConnection& c) {
             c.ReadHead();
             c.Send(Head("Content-Type: text/html\r\nContent-Length: 10000\r\n") + std::string(3000, 'a'));
             ResetOnClose(c);
         },
         "Failed to read data from the Internet."},
        {"a chunked body without its end",
         [](test::ScriptedConnection& c) {
             c.ReadHead();
             c.Send(Head("Content-Type: text/html\r\nTransfer-Encoding: chunked\r\n") + "5\r\nhello\r\n");
             c.HangUntilStopped();
         },
         "The operation timed out."},
        {"a Content-Length larger than the body",
         [](test::ScriptedConnection& c) {
             c.ReadHead();
             c.Send(Head("Content-Type: text/html\r\nContent-Length: 1000\r\n") + "<p>short</p>");
         },
         "Failed to read data from the Internet."},
        {"a Content-Length larger than the body on a connection kept open",
         [](test::ScriptedConnection& c) {
             c.ReadHead();
             c.Send(Head("Content-Type: text/html\r\nContent-Length: 1000\r\n") + "<p>short</p>");
             c.HangUntilStopped();
         },
         "The operation timed out."},
        {"a status line of garbage",
         [](test::ScriptedConnection& c) {
             c.ReadHead();
             c.Send("\x01\x7f garbage \xff\xfe no status\r\nContent-Length: 2\r\n\r\nok");
         },
         "Failed to send request to remote host."},
        {"20000 headers",
         [](test::ScriptedConnection& c) {
             c.ReadHead();
             std::string fields = "Content-Type: text/html\r\n";
             for (int i = 0; i < 20000; ++i)
                 fields += "X-Chaos-" + std::to_string(i) + ": some value\r\n";
             c.Send(Head(fields + "Content-Length: 2\r\n") + "ok");
         },
         "Failed to send request to remote host."},
    };
    for (const Misbehaviour& misbehaviour : cases) {
        SCOPED_TRACE(misbehaviour.name);
        test::ScriptedServer server(misbehaviour.script);
        Outcome outcome = SynchronizeOne(server.Url("/"));
        ExpectWithinTwoTimeOuts(outcome);
        EXPECT_EQ(outcome.result, misbehaviour.result);
    }
}

// A chain of redirections, each hop on a server of its own port, ending at a page.
class RedirectChain {
public:
    explicit RedirectChain(std::size_t hops) {
        _servers.push_back(std::make_unique<test::ScriptedServer>([](test::ScriptedConnection& c) {
            c.ReadHead();
            c.Send(Head("Content-Type: text/html\r\nContent-Length: 14\r\n") + "<p>the end</p>");
        }));
        for (std::size_t i = 0; i < hops; ++i) {
            std::string next = _servers.back()->Url("/");
            _servers.push_back(std::make_unique<test::ScriptedServer>([next](test::ScriptedConnection& c) {
                c.ReadHead();
                c.Send("HTTP/1.1 302 Found\r\nLocation: " + next + "\r\nContent-Length: 0\r\n\r\n");
            }));
        }
    }
    std::string Start() const { return _servers.back()->Url("/"); }
    std::string End() const { return _servers.front()->Url("/"); }
    std::size_t Visited() const {
        std::size_t visited = 0;
        for (const auto& server : _servers)
            visited += server->ConnectionCount() > 0 ? 1 : 0;
        return visited;
    }

private:
    std::vector<std::unique_ptr<test::ScriptedServer>> _servers;
};

TEST_F(NetworkChaos, ARedirectChainThroughManyPortsEndsWithinTwoTimeOuts) {
    RedirectChain chain(40);
    Outcome outcome = SynchronizeOne(chain.Start());
    ExpectWithinTwoTimeOuts(outcome);
    EXPECT_EQ(outcome.result, "");
    EXPECT_EQ(chain.Visited(), 41u) << "every hop is followed";
    EXPECT_TRUE(Stored(outcome.id).Has(test::NameOf(chain.End())));
}

// A body that keeps coming, a few bytes at a time, never waits long enough
// for a TimeOut; the run's "Cancel time" is what ends it.
TEST_F(NetworkChaos, ABodyThatKeepsTricklingIsEndedByTheCancelTime) {
    test::ScriptedServer trickling([](test::ScriptedConnection& c) {
        c.ReadHead();
        c.Send(Head("Content-Type: text/html\r\n") + "<p>");
        // Until the client hangs up, 200 s at most: far past the limit.
        for (int i = 0; i < 2000; ++i) {
            if (send(c.Socket(), "drip ", 5, MSG_NOSIGNAL) <= 0)
                return;
            std::this_thread::sleep_for(100ms);
        }
    });
    SetText(u"Cancel time", u"1");
    SetNumber(u"Cancel time check", 1);
    Outcome outcome = SynchronizeOne(trickling.Url("/"));
    EXPECT_TRUE(outcome.ended);
    EXPECT_LE(outcome.took, 1min + 2 * kTimeOut)
        << std::chrono::duration_cast<std::chrono::milliseconds>(outcome.took).count() << " ms";
    EXPECT_EQ(outcome.result, "Synchronization has been aborted by user");
}

}  // namespace
