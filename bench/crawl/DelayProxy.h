#pragma once
// A proxy on 127.0.0.1 in front of the benchmark's site that holds every
// response for a fixed time from the arrival of its request: a stand-in
// for a web server one round trip away. Clients name the proxy as the site;
// each client connection has a connection of its own to the site, kept
// alive as the client's is. It may write the path of every request to a
// file, one a line. Responses must carry their length (the site's do).

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace bench {

class DelayProxy {
public:
    // log: the file for the paths asked for, or empty for none.
    DelayProxy(int sitePort, std::chrono::milliseconds delay, const std::string& log);
    ~DelayProxy();
    DelayProxy(const DelayProxy&) = delete;
    DelayProxy& operator=(const DelayProxy&) = delete;

    // 0 when it cannot listen.
    int Port() const { return _port; }

private:
    void Accept();
    void Serve(int client);
    void Log(const std::string& path);

    int _sitePort;
    std::chrono::milliseconds _delay;
    std::FILE* _log = nullptr;
    std::mutex _logLock;
    int _listening = -1;
    int _port = 0;
    std::atomic<bool> _stopping{false};
    std::thread _acceptor;
    std::vector<std::thread> _connections;
};

}  // namespace bench
