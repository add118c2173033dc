// kivctl serve [--port N]: the kiv: space as an HTTP gateway on 127.0.0.1,
// for any browser of this machine. Answers GET and HEAD only, only to
// 127.0.0.1, only for its own Host; runs until it is stopped.

#include <httplib.h>

#include <cstdio>
#include <cstdlib>

#include "Shared/src/Protocol/ProtocolClient.h"
#include "tools/kivctl/CommandList.h"
#include "tools/kivctl/GetKivaph.h"
#include "tools/kivctl/Output.h"
#include "tools/kivctl/ServeGateway.h"

namespace kivctl {
namespace {

constexpr int kDefaultPort = 8711;
constexpr const char* kLoopback = "127.0.0.1";

// Yes with port set when the words are empty or "--port N" (0 to 65535;
// 0 lets the system choose).
bool ParseServeWords(const Words& words, int& port) {
    port = kDefaultPort;
    if (words.empty())
        return true;
    if (words.size() != 2 || words[0] != "--port" || words[1].empty() || words[1].size() > 5)
        return false;
    char* end = nullptr;
    long number = std::strtol(words[1].c_str(), &end, 10);
    if (*end != '\0' || number < 0 || number > 65535)
        return false;
    port = static_cast<int>(number);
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

// Everything is answered here, before any routing: nothing maps to files.
httplib::Server::HandlerResponse Answer(const Gateway& gateway, int port, const httplib::Request& request,
                                        httplib::Response& response) {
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
        Reply(gateway.Answer(request.target), response);
    }
    return httplib::Server::HandlerResponse::Handled;
}

}  // namespace

int RunServe(const Words& words) {
    int port = 0;
    if (!ParseServeWords(words, port))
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
    int bound =
        port == 0 ? server.bind_to_any_port(kLoopback) : (server.bind_to_port(kLoopback, port) ? port : -1);
    if (bound <= 0) {
        std::fprintf(stderr, "Cannot listen on %s:%d\n", kLoopback, port);
        return eFailure;
    }
    server.set_pre_routing_handler(
        [&gateway, bound](const httplib::Request& request, httplib::Response& response) {
            return Answer(gateway, bound, request, response);
        });
    std::printf("Serving the kiv: space at http://%s:%d/index\n", kLoopback, bound);
    std::fflush(stdout);
    return server.listen_after_bind() ? eSuccess : eFailure;
}

}  // namespace kivctl
