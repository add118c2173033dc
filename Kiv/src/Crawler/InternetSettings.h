#pragma once
// The settings of the HTTP side of a crawl, read from Kiv's registry key at
// every use (the time limit kept while the registry is unchanged), with their defaults when the key or the value is missing or
// has the wrong type. Thread-safe.

#include <chrono>
#include <string>

// "TimeOut": the limit of one blocking network call; 120 seconds by default.
std::chrono::milliseconds NetworkTimeLimit();
// "Proxy", unprotected: "http://", optional user ":" password "@", host,
// optional ":" port; empty for none.
std::u16string ProxySetting();
