#pragma once
// A small HTTP/1.1 server for the benchmark site on 127.0.0.1: keep-alive,
// no Nagle delays, a thread per connection, GET only. Both crawlers that
// are compared fetch from it, so its cost is the same for both.

#include <atomic>
#include <thread>
#include <vector>

#include "BenchSite.h"

namespace bench {

class SiteServer {
public:
    // Listens on 127.0.0.1 at a port the system picks; site must outlive the server.
    explicit SiteServer(const BenchSite& site);
    ~SiteServer();
    SiteServer(const SiteServer&) = delete;
    SiteServer& operator=(const SiteServer&) = delete;

    int Port() const { return _port; }

private:
    void Accept();
    void Serve(int socket);

    const BenchSite& _site;
    int _listening = -1;
    int _port = 0;
    std::atomic<bool> _stopping{false};
    std::thread _acceptor;
    std::vector<std::thread> _connections;
};

}  // namespace bench
