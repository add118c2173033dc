#pragma once
// The "Proxy" value: "http://", then "user:password@" when both are set,
// the host, and ":" with the port when a port is set; empty for no proxy.
// Kept protected at rest as a channel's password is. Thread-safe.

#include <string>
#include <string_view>

struct ProxyFields {
    std::u16string host;
    std::u16string port;
    std::u16string user;
    std::u16string password;
};

// The parts of text as the engine takes it apart (ParseUrl, then
// ParseNetLocation); all empty for "".
ProxyFields SplitProxyText(std::u16string_view text);
// The value for fields; "" when the host is empty. The user and password
// are left out unless both are set.
std::u16string JoinProxyText(const ProxyFields& fields);
// Stores text protected as "Proxy", creating Kiv's key when needed; no
// when the key or the user's protection key cannot be had, and then
// nothing is written.
bool WriteProxySetting(std::u16string_view text);
