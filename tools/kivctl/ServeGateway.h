#pragma once
// The HTTP face of the kiv: space that kivctl serve shows on 127.0.0.1:
// kiv:X lives at the gateway path "/" X (X without its leading slashes), the
// handler's reports become the HTTP answer, and kiv: links in the HTML it
// serves are turned into gateway paths. Nothing here touches a file: every
// answer comes from the kiv: handler. Values only, except Gateway.

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "Shared/src/Protocol/ProtocolClient.h"
#include "tools/kivctl/GatewayPages.h"

namespace kivctl {

// The gateway path of a kiv: URL (or of the text after "kiv:"): always one
// "/" and then the rest without leading slashes or backslashes, so that no
// browser takes it for another host.
std::string GatewayPath(std::string_view kivUrl);
// The kiv: URL of a gateway path, which begins with "/": a stored object's
// path ("/" hexadecimal digits "/" ...) as it is, any other without its "/".
std::string KivUrlOfPath(std::string_view path);
// The page with every link value that begins with "kiv:" (any case) made a
// gateway path.
std::string WithGatewayLinks(std::string_view page);
// Whether the Host header names this gateway: "127.0.0.1:PORT" or
// "localhost:PORT" (letter case ignored), without ":PORT" on port 80.
bool IsGatewayHost(std::string_view host, int port);
// Whether a browser says another site made the request (its Sec-Fetch-Site
// header): such requests could activate Kiv or read the store from any page.
bool IsCrossSiteRequest(std::string_view secFetchSite);

// One HTTP answer.
struct GatewayReply {
    int status = 200;
    std::string contentType;  // empty for a redirect
    std::string location;     // a redirect's gateway path
    std::string body;
};

// Answers gateway paths through a protocol client. Stored objects are read
// on as many threads as ask at once, since each request has a reader of its
// own over the shared store; everything else (the index, activations,
// pictures) one request at a time, as a browser's one thread would. The
// client must remain live while the gateway is used. Thread-safe.
class Gateway {
public:
    explicit Gateway(const ProtocolClient& client) : _client(client) {}

    // The answer for the gateway path of a GET or HEAD request. A request
    // that the handler redirected to an object becomes a redirect (302) to
    // the final object's gateway path; anything else is the handler's answer
    // with its MIME type, except that status pages, which report none, are
    // HTML with status 404. A handler failure gives 502 with the error's text.
    GatewayReply Answer(std::string_view path) const;

private:
    const ProtocolClient& _client;
    mutable std::mutex _oneAtATime;
    mutable GatewayPages _pages;
};

}  // namespace kivctl
