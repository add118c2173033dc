#pragma once
// A small client over the platform HTTP layer for the tests: one root and
// one connection to 127.0.0.1, requests made as the fetcher makes them, and
// a whole exchange performed on the calling thread.

#include <optional>
#include <string>

#include "Platform/Http/HttpRequest.h"
#include "Platform/Http/InternetConnection.h"
#include "Platform/Http/InternetRoot.h"

namespace test {

inline std::shared_ptr<Platform::InternetConnection> ConnectTo(int port, const std::string& user = "",
                                                               const std::string& password = "") {
    auto root = Platform::InternetRoot::Open("TestAgent/1.0", Platform::InternetAccess::ePreconfigured, "");
    return Platform::InternetConnection::Open(root, "127.0.0.1", static_cast<std::uint16_t>(port), user,
                                              password);
}

inline Platform::HttpRequest OpenGet(const std::shared_ptr<Platform::InternetConnection>& connection,
                                     const std::string& objectName,
                                     Platform::RequestSecurity security = Platform::RequestSecurity::ePlain) {
    return Platform::HttpRequest::Open(connection, "GET", objectName, "HTTP/1.1",
                                       {"text/*", "image/*", "*/*"}, security);
}

struct Exchange {
    bool sent = false;
    std::optional<std::uint32_t> status;
    std::string body;
    bool bodyComplete = false;  // the last read ended the body instead of failing
};

// Sends the request and reads its body to the end or the first failure.
inline Exchange Perform(Platform::HttpRequest& request) {
    Exchange exchange;
    exchange.sent = request.Transfer()->Send();
    exchange.status = request.StatusCode();
    if (!exchange.sent)
        return exchange;
    char buffer[4095];
    std::size_t read = 0;
    while ((exchange.bodyComplete = request.Transfer()->Read(buffer, sizeof buffer, read)) && read > 0)
        exchange.body.append(buffer, read);
    return exchange;
}

// Opens a GET for path and performs it.
inline Exchange Get(const std::shared_ptr<Platform::InternetConnection>& connection,
                    const std::string& path) {
    Platform::HttpRequest request = OpenGet(connection, path);
    if (!request)
        return {};
    return Perform(request);
}

}  // namespace test
