#pragma once
// A web site for crawl tests: a cpp-httplib server on a loopback address
// (127.0.0.1 unless told otherwise; never outside 127.0.0.0/8) with a port
// the system picks, answering fixed replies per path, or the generated demo
// site for paths it has no reply for. It records every path asked for and
// how many requests it answered at once. Stops and joins its thread when
// destroyed; replies still waiting then are sent at once.

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tools/demosite/DemoSite.h"

namespace test {

struct Reply {
    int status = 200;
    std::string contentType = "text/html";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    // Sent without a Content-Length (chunked).
    bool noLength = false;
    // Announces the whole body but closes the connection after this many bytes.
    std::optional<std::size_t> cutAfter;
    // Waits this long before answering.
    std::chrono::milliseconds delay{0};
};

inline Reply Page(std::string body) {
    Reply reply;
    reply.body = std::move(body);
    return reply;
}

inline Reply Object(std::string contentType, std::string body) {
    Reply reply;
    reply.contentType = std::move(contentType);
    reply.body = std::move(body);
    return reply;
}

inline Reply Redirect(int status, std::string location) {
    Reply reply;
    reply.status = status;
    reply.headers.emplace_back("Location", std::move(location));
    return reply;
}

// How a site takes its connections.
enum class Serving {
    eManyAtOnce,
    // One connection at a time, each closed after one answer
    // ("Connection: close"); the others wait to be accepted.
    eOneConnectionAtATime,
};

class TestSite {
public:
    static constexpr std::size_t kThreads = 40;

    // host is what URLs name; it must resolve to ip ("localhost" for 127.0.0.1).
    explicit TestSite(std::string ip = "127.0.0.1", std::string host = "",
                      Serving serving = Serving::eManyAtOnce)
        : _host(host.empty() ? ip : std::move(host)) {
        // Many at once: a thread for each connection a crawl may keep open.
        if (serving == Serving::eOneConnectionAtATime) {
            _server.new_task_queue = [] { return new httplib::ThreadPool(1); };
            _server.set_keep_alive_max_count(1);
        } else {
            _server.new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
        }
        _server.set_tcp_nodelay(true);
        _server.set_socket_options([this](socket_t sock) {
            httplib::default_socket_options(sock);
            _listening = sock;
        });
        _server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            Answer(request, response);
        });
        _port = _server.bind_to_any_port(ip);
        // The library listens with a backlog of 5: a crawl opening 16
        // connections at once on a busy machine would see connections
        // dropped and tried again a second later.
        if (_listening >= 0)
            ::listen(_listening, kThreads);
        _listener = std::thread([this] { _server.listen_after_bind(); });
        for (int i = 0; i < 500 && !_server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    explicit TestSite(Serving serving) : TestSite("127.0.0.1", "", serving) {}
    ~TestSite() {
        {
            std::lock_guard<std::mutex> guard(_lock);
            _closing = true;
        }
        _wake.notify_all();
        _server.stop();
        _listener.join();
    }
    TestSite(const TestSite&) = delete;
    TestSite& operator=(const TestSite&) = delete;

    std::string Url(const std::string& path) const { return Root() + path; }
    std::string Root() const { return "http://" + _host + ":" + std::to_string(_port); }
    int Port() const { return _port; }

    void Set(const std::string& path, Reply reply) {
        std::lock_guard<std::mutex> guard(_lock);
        _replies[path] = std::move(reply);
    }
    // Every answer waits a time of its own between 0 and most, so that
    // answers to requests made at once come in another order.
    void DelayEach(std::chrono::milliseconds most) {
        std::lock_guard<std::mutex> guard(_lock);
        _mostDelay = most;
    }
    void ServeDemo(const demosite::SiteShape& shape) {
        std::lock_guard<std::mutex> guard(_lock);
        _demo = shape;
    }

    // Paths with their query, in the order asked for.
    std::vector<std::string> Requests() const {
        std::lock_guard<std::mutex> guard(_lock);
        return _requests;
    }
    std::size_t RequestCount() const {
        std::lock_guard<std::mutex> guard(_lock);
        return _requests.size();
    }
    // The most requests that were being answered at the same time.
    int MostAtOnce() const {
        std::lock_guard<std::mutex> guard(_lock);
        return _mostAtOnce;
    }
    int Count(const std::string& path) const {
        int count = 0;
        for (const std::string& asked : Requests())
            count += asked == path;
        return count;
    }

private:
    void Answer(const httplib::Request& request, httplib::Response& response) {
        std::string path = request.path;
        if (!request.params.empty()) {
            std::string query;
            for (const auto& [name, value] : request.params)
                query += (query.empty() ? "?" : "&") + name + "=" + value;
            path += query;
        }
        std::optional<Reply> reply;
        std::optional<demosite::SiteShape> demo;
        std::chrono::milliseconds jitter{0};
        {
            std::lock_guard<std::mutex> guard(_lock);
            _requests.push_back(path);
            _mostAtOnce = std::max(_mostAtOnce, ++_atOnce);
            _seed = _seed * 1103515245u + 12345u;
            if (_mostDelay.count() > 0)
                jitter = std::chrono::milliseconds((_seed >> 8) % (_mostDelay.count() + 1));
            auto found = _replies.find(path);
            if (found != _replies.end())
                reply = found->second;
            demo = _demo;
        }
        if (!reply && demo)
            reply = DemoReply(*demo, request.path);
        if (!reply) {
            response.status = 404;
            response.set_content("<html>not here</html>", "text/html");
        } else {
            reply->delay += jitter;
            Send(*reply, response);
        }
        std::lock_guard<std::mutex> guard(_lock);
        --_atOnce;
    }

    // Sleeps, unless the site is closing.
    void Wait(std::chrono::milliseconds delay) {
        std::unique_lock<std::mutex> guard(_lock);
        _wake.wait_for(guard, delay, [this] { return _closing; });
    }

    static std::optional<Reply> DemoReply(const demosite::SiteShape& shape, const std::string& path) {
        std::optional<demosite::Response> answer = demosite::Answer(shape, path);
        if (!answer)
            return std::nullopt;
        Reply reply = Object(answer->contentType, answer->body);
        reply.status = answer->status;
        if (!answer->location.empty())
            reply.headers.emplace_back("Location", answer->location);
        return reply;
    }

    void Send(const Reply& reply, httplib::Response& response) {
        if (reply.delay.count() > 0)
            Wait(reply.delay);
        response.status = reply.status;
        for (const auto& [name, value] : reply.headers)
            response.set_header(name, value);
        std::string body = reply.body;
        std::string type = reply.contentType;
        if (reply.cutAfter) {
            std::size_t cut = *reply.cutAfter;
            response.set_content_provider(
                body.size(), type, [body, cut](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    if (offset >= cut)
                        return false;  // the connection is dropped
                    sink.write(body.data() + offset, cut - offset);
                    return true;
                });
        } else if (reply.noLength) {
            response.set_chunked_content_provider(type, [body](std::size_t offset, httplib::DataSink& sink) {
                if (offset < body.size())
                    sink.write(body.data() + offset, body.size() - offset);
                else
                    sink.done();
                return true;
            });
        } else {
            response.set_content(body, type);
        }
    }

    std::string _host;
    httplib::Server _server;
    int _port = -1;
    socket_t _listening = -1;  // the server's listening socket
    std::thread _listener;
    mutable std::mutex _lock;
    std::map<std::string, Reply> _replies;
    std::optional<demosite::SiteShape> _demo;
    std::vector<std::string> _requests;
    std::chrono::milliseconds _mostDelay{0};
    std::uint32_t _seed = 1;
    int _atOnce = 0;
    int _mostAtOnce = 0;
    std::condition_variable _wake;
    bool _closing = false;
};

}  // namespace test
