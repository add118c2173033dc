#pragma once
// How the requests of a crawl reach the web, taken from the "Proxy" value:
// directly (the system's configuration) or through a named HTTP proxy, with
// the proxy's authorization header when the value carries a user and a
// password. Values only; thread-safe.

#include <string>
#include <string_view>

#include "Platform/Http/InternetRoot.h"

struct ProxyRoute {
    Platform::InternetAccess access = Platform::InternetAccess::ePreconfigured;
    std::string proxyName;     // host, then ":" and the port when one is given
    std::string extraHeaders;  // "" or "Proxy-Authorization: Basic ..." with CR LF
};

// value: the unprotected "Proxy" value; empty for no proxy.
ProxyRoute ProxyRouteOf(std::u16string_view value);
