#pragma once
// A web site for crawl tests: a cpp-httplib server on a loopback address
// (127.0.0.1 unless told otherwise; never outside 127.0.0.0/8) with a port
// the system picks, answering fixed replies per path, or the generated demo
// site for paths it has no reply for. It records every path asked for.
// Stops and joins its thread when destroyed.

#include <httplib.h>

#include <chrono>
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

class TestSite {
public:
    // host is what URLs name; it must resolve to ip ("localhost" for 127.0.0.1).
    explicit TestSite(std::string ip = "127.0.0.1", std::string host = "")
        : _host(host.empty() ? ip : std::move(host)) {
        _server.set_tcp_nodelay(true);
        _server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            Answer(request, response);
        });
        _port = _server.bind_to_any_port(ip);
        _listener = std::thread([this] { _server.listen_after_bind(); });
        for (int i = 0; i < 500 && !_server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~TestSite() {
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
        {
            std::lock_guard<std::mutex> guard(_lock);
            _requests.push_back(path);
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
            return;
        }
        Send(*reply, response);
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

    static void Send(const Reply& reply, httplib::Response& response) {
        if (reply.delay.count() > 0)
            std::this_thread::sleep_for(reply.delay);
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
    std::thread _listener;
    mutable std::mutex _lock;
    std::map<std::string, Reply> _replies;
    std::optional<demosite::SiteShape> _demo;
    std::vector<std::string> _requests;
};

}  // namespace test
