#pragma once
// The connection to one host and port: the target and credentials of the
// requests made on it, and the cache that keeps their network connection
// alive from one request to the next. Closing it (dropping the last
// reference) closes the cached network connections. The requests made on it
// share it, which keeps it alive; only one of them drives the network at a
// time (DriveLock), and that one moves every request under way. Thread-safe.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "Platform/Http/InternetRoot.h"

namespace Platform {

class InternetConnection {
public:
    // Texts are 8-bit as they go on the wire. port 0: the default port of
    // the request's scheme. Empty user or password: none. Null for an empty
    // host or when the HTTP library cannot make one. connections: the most
    // network connections its requests under way use at once (at least 1);
    // a request beyond them waits for one to be free.
    static std::shared_ptr<InternetConnection> Open(std::shared_ptr<const InternetRoot> root,
                                                    std::string_view host, std::uint16_t port,
                                                    std::string_view user, std::string_view password,
                                                    std::size_t connections = 1);
    ~InternetConnection();
    InternetConnection(const InternetConnection&) = delete;
    InternetConnection& operator=(const InternetConnection&) = delete;

    const InternetRoot& Root() const { return *_root; }
    const std::string& Host() const { return _host; }
    std::uint16_t Port() const { return _port; }
    const std::string& User() const { return _user; }
    const std::string& Password() const { return _password; }

    // The HTTP library's multi handle (CURLM*), used only under DriveLock.
    void* Multi() const { return _multi; }
    // Held by whoever performs network work or changes the multi handle.
    std::mutex& DriveLock() { return _driveLock; }
    // Makes a blocked wait on the multi handle return at once; any thread.
    void WakeUp();

private:
    InternetConnection() = default;

    std::shared_ptr<const InternetRoot> _root;
    std::string _host;
    std::uint16_t _port = 0;
    std::string _user;
    std::string _password;
    void* _multi = nullptr;
    std::mutex _driveLock;
};

}  // namespace Platform
