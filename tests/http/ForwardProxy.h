#pragma once
// A small forward HTTP proxy on 127.0.0.1 for the tests: it records the
// request heads it receives, tunnels CONNECT requests and forwards the
// others to their origin on 127.0.0.1, without the headers meant for it.

#include <mutex>
#include <string>
#include <vector>

#include "LocalServers.h"

namespace test {

class ForwardProxy {
public:
    ForwardProxy() : _server([this](ScriptedConnection& c) { Serve(c); }) {}
    int Port() const { return _server.Port(); }
    std::vector<std::string> Heads() const;

private:
    void Serve(ScriptedConnection& client);

    mutable std::mutex _lock;
    std::vector<std::string> _heads;
    ScriptedServer _server;  // last: stopped before the rest is gone
};

// The value of header name in a recorded head, or "(none)".
std::string HeaderIn(const std::string& head, const std::string& name);

}  // namespace test
