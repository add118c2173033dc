// kivctl serve [--port N] [--no-token]: the kiv: space as an HTTP gateway
// on 127.0.0.1, for any browser of this machine. Answers GET and HEAD only,
// only to 127.0.0.1, only for its own Host, and (unless told --no-token)
// only to the browser that opened the address with the token it printed;
// runs until it is stopped.

#include <httplib.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "Platform/Protect/RandomToken.h"
#include "Shared/src/Protocol/ProtocolClient.h"
#include "tools/kivctl/CommandList.h"
#include "tools/kivctl/GetKivaph.h"
#include "tools/kivctl/Output.h"
#include "tools/kivctl/ServeAccess.h"
#include "tools/kivctl/ServeGateway.h"

namespace kivctl {
namespace {

constexpr int kDefaultPort = 8711;
constexpr const char* kLoopback = "127.0.0.1";
constexpr std::size_t kTokenBytes = 24;
constexpr std::size_t kRequestsPerConnection = 1000;

enum class TokenUse { eToken, eNoToken };

struct ServeOptions {
    int port = kDefaultPort;
    TokenUse token = TokenUse::eToken;
};

// Yes with port set for "0" to "65535" (0 lets the system choose).
bool ParsePort(const std::string& word, int& port) {
    if (word.empty() || word.size() > 5)
        return false;
    char* end = nullptr;
    long number = std::strtol(word.c_str(), &end, 10);
    if (*end != '\0' || number < 0 || number > 65535)
        return false;
    port = static_cast<int>(number);
    return true;
}

// Yes with options set when the words are "--port N" and "--no-token",
// each at most once, in any order.
bool ParseServeWords(const Words& words, ServeOptions& options) {
    bool portGiven = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i] == "--no-token" && options.token == TokenUse::eToken) {
            options.token = TokenUse::eNoToken;
        } else if (words[i] == "--port" && !portGiven && i + 1 < words.size() &&
                   ParsePort(words[i + 1], options.port)) {
            portGiven = true;
            ++i;
        } else {
            return false;
        }
    }
    return true;
}

void Refuse(httplib::Response& response, int status, const char* reason) {
    response.status = status;
    response.set_content(std::string(reason) + "\n", "text/plain; charset=utf-8");
}

void Reply(const GatewayReply& reply, httplib::Response& response) {
    response.status = reply.status;
    if (!reply.location.empty())
        response.set_header("Location", reply.location);
    if (!reply.contentType.empty())
        response.set_content(reply.body, reply.contentType.c_str());
}

// The request is the gateway's, from this machine: the access decides
// whether it is answered.
void AnswerAdmitted(const Gateway& gateway, const ServeAccess& access, const httplib::Request& request,
                    httplib::Response& response) {
    Admission admission = access.Admit(request.target, request.get_header_value("Cookie"));
    switch (admission.verdict) {
        case Admission::Verdict::eAdmitted:
            Reply(gateway.Answer(request.target), response);
            break;
        case Admission::Verdict::eTokenTaken:
            response.status = 302;
            response.set_header("Set-Cookie", admission.setCookie);
            response.set_header("Location", admission.location);
            break;
        case Admission::Verdict::eRefused:
            Refuse(response, 403, "Open the address that kivctl serve printed, with its token.");
            break;
    }
}

// Everything is answered here, before any routing: nothing maps to files.
httplib::Server::HandlerResponse Answer(const Gateway& gateway, const ServeAccess& access, int port,
                                        const httplib::Request& request, httplib::Response& response) {
    if (request.method != "GET" && request.method != "HEAD") {
        response.set_header("Allow", "GET, HEAD");
        Refuse(response, 405, "Only GET and HEAD are answered.");
    } else if (request.remote_addr != kLoopback) {
        Refuse(response, 403, "Only this machine is answered.");
    } else if (!IsGatewayHost(request.get_header_value("Host"), port)) {
        Refuse(response, 400, "The Host header does not name this gateway.");
    } else if (IsCrossSiteRequest(request.get_header_value("Sec-Fetch-Site"))) {
        Refuse(response, 403, "Requests made by other sites are not answered.");
    } else if (request.target.empty() || request.target[0] != '/') {
        Refuse(response, 400, "Only paths are answered.");
    } else {
        AnswerAdmitted(gateway, access, request, response);
    }
    return httplib::Server::HandlerResponse::Handled;
}

// The access of the gateway on port; nothing when no token can be made.
std::optional<ServeAccess> MakeAccess(TokenUse use, int port) {
    if (use == TokenUse::eNoToken)
        return ServeAccess::Open();
    std::string token = Platform::RandomToken(kTokenBytes);
    if (token.empty())
        return std::nullopt;
    return ServeAccess(std::move(token), port);
}

void Announce(const ServeAccess& access, int port) {
    if (access.IsOpen()) {
        std::fprintf(stderr,
                     "Warning: without a token every account of this machine can read the store and "
                     "start synchronizations through this gateway.\n");
        std::printf("Serving the kiv: space at http://%s:%d/index\n", kLoopback, port);
    } else {
        std::printf("Serving the kiv: space at http://%s:%d/index?%.*s=%.*s\n", kLoopback, port,
                    static_cast<int>(kTokenParameter.size()), kTokenParameter.data(),
                    static_cast<int>(access.Token().size()), access.Token().data());
        std::printf("Open this address in a browser of this machine; its token lets that browser in.\n");
    }
    std::fflush(stdout);
}

}  // namespace

int RunServe(const Words& words) {
    ServeOptions options;
    if (!ParseServeWords(words, options))
        return ShowUsage("serve");
    Win::ErrorHolder err;
    ProtocolLibrary library;
    LoadKivaph(library, err);
    if (err)
        return ReportError("Cannot load the kiv: handler", err);
    ProtocolClient client(*library.Factory());
    Gateway gateway(client);

    httplib::Server server;
    // Headers and body go out in separate writes: without this each answer
    // would wait for the client's delayed acknowledgement.
    server.set_tcp_nodelay(true);
    // A browser keeps its connections for many requests; without this each
    // would be closed after five, and opened again.
    server.set_keep_alive_max_count(kRequestsPerConnection);
    int port = options.port;
    int bound =
        port == 0 ? server.bind_to_any_port(kLoopback) : (server.bind_to_port(kLoopback, port) ? port : -1);
    if (bound <= 0) {
        std::fprintf(stderr, "Cannot listen on %s:%d\n", kLoopback, port);
        return eFailure;
    }
    std::optional<ServeAccess> made = MakeAccess(options.token, bound);
    if (!made)
        return ReportMessage("Cannot make the gateway's access token.");
    const ServeAccess& access = *made;
    server.set_pre_routing_handler(
        [&gateway, &access, bound](const httplib::Request& request, httplib::Response& response) {
            return Answer(gateway, access, bound, request, response);
        });
    Announce(access, bound);
    return server.listen_after_bind() ? eSuccess : eFailure;
}

}  // namespace kivctl
