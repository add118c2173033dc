#pragma once
// A web site on 127.0.0.1 (a cpp-httplib server, port chosen by the
// system) whose answers a test can hold: a page may wait before it answers
// at all, or after a part of its body, until the test releases it. It
// records the paths asked for. Waits are bounded, so that a test that
// forgets a release still ends; destroying the site releases everything.

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace test {

struct HeldPage {
    std::string contentType = "text/html";
    std::string body;
    // Sent in chunks, without a Content-Length.
    bool noLength = false;
    // Waits for the release before answering.
    bool holdBefore = false;
    // Sends this many bytes of the body, then waits for the release.
    std::size_t holdAfter = std::numeric_limits<std::size_t>::max();
    // Sends the body again and again without end (in chunks); only an
    // abort by the reader ends it.
    bool endless = false;
};

class HeldSite {
public:
    HeldSite() {
        _server.set_tcp_nodelay(true);
        _server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            Answer(request.path, response);
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        _listener = std::thread([this] { _server.listen_after_bind(); });
        for (int i = 0; i < 500 && !_server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~HeldSite() {
        ReleaseAll();
        _server.stop();
        _listener.join();
    }
    HeldSite(const HeldSite&) = delete;
    HeldSite& operator=(const HeldSite&) = delete;

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

    void Set(const std::string& path, HeldPage page) {
        std::lock_guard<std::mutex> guard(_lock);
        _pages[path] = std::move(page);
    }
    // Lets the page's held answer go on.
    void Release(const std::string& path) {
        std::lock_guard<std::mutex> guard(_lock);
        _released.insert(path);
        _changed.notify_all();
    }
    void ReleaseAll() {
        std::lock_guard<std::mutex> guard(_lock);
        _releasedAll = true;
        _changed.notify_all();
    }
    bool Asked(const std::string& path) const {
        std::lock_guard<std::mutex> guard(_lock);
        return _asked.count(path) != 0;
    }

private:
    static constexpr std::chrono::seconds kLongestHold{30};
    static constexpr std::size_t kChunk = 1024;

    void WaitForRelease(const std::string& path) {
        std::unique_lock<std::mutex> lock(_lock);
        _changed.wait_for(lock, kLongestHold, [&] { return _releasedAll || _released.count(path) != 0; });
    }

    void Answer(const std::string& path, httplib::Response& response) {
        HeldPage page;
        {
            std::lock_guard<std::mutex> guard(_lock);
            _asked.insert(path);
            auto found = _pages.find(path);
            if (found == _pages.end()) {
                response.status = 404;
                response.set_content("<html>not here</html>", "text/html");
                return;
            }
            page = found->second;
        }
        if (page.holdBefore)
            WaitForRelease(path);
        auto provide = [this, path, page](std::size_t offset, httplib::DataSink& sink) {
            const std::size_t size = page.body.size();
            if (offset == page.holdAfter)
                WaitForRelease(path);
            if (!page.endless && offset >= size)
                return false;
            const std::size_t at = page.endless ? offset % size : offset;
            std::size_t end = std::min(size, at + kChunk);
            if (offset < page.holdAfter)
                end = std::min(end, at + (page.holdAfter - offset));
            return sink.write(page.body.data() + at, end - at);
        };
        if (page.noLength || page.endless) {
            response.set_chunked_content_provider(
                page.contentType, [provide, page](std::size_t offset, httplib::DataSink& sink) {
                    if (!page.endless && offset >= page.body.size()) {
                        sink.done();
                        return true;
                    }
                    return provide(offset, sink);
                });
        } else {
            response.set_content_provider(
                page.body.size(), page.contentType,
                [provide](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    return provide(offset, sink);
                });
        }
    }

    httplib::Server _server;
    int _port = -1;
    std::thread _listener;
    mutable std::mutex _lock;
    std::condition_variable _changed;
    std::map<std::string, HeldPage> _pages;
    std::set<std::string> _released;
    std::set<std::string> _asked;
    bool _releasedAll = false;
};

}  // namespace test
