#pragma once
// The root of the HTTP work of one crawl: the user agent, the proxy and the
// certificate authorities trusted for HTTPS. Immutable once open; shared by
// every connection opened from it, which keeps it alive; thread-safe.

#include <memory>
#include <string>
#include <string_view>

namespace Platform {

enum class InternetAccess {
    ePreconfigured,  // the system's proxy configuration: the environment's proxy variables
    eNamedProxy      // every request through the named HTTP proxy
};

class InternetRoot {
public:
    // proxyName ("host" or "host:port") is used with eNamedProxy only.
    // Null when the HTTP library cannot be started.
    // An empty proxyName with eNamedProxy names no proxy and gives null.
    static std::shared_ptr<const InternetRoot> Open(std::string_view userAgent, InternetAccess access,
                                                    std::string_view proxyName);

    const std::string& UserAgent() const { return _userAgent; }
    // The proxy as the HTTP library names it; empty for the system's configuration.
    const std::string& Proxy() const { return _proxy; }
    // A file of certificate authorities trusted besides the system's,
    // named by the environment variable LARKVALE_CA_FILE (for tests); or empty.
    const std::string& CaFile() const { return _caFile; }

private:
    std::string _userAgent;
    std::string _proxy;
    std::string _caFile;
};

}  // namespace Platform
