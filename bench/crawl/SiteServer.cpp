/*
 * Serves the in-memory site over HTTP, with an acceptor thread that starts one Serve thread per
 * connection. Serve cuts request heads out of a buffer, looks the path up in the site and sends
 * the response, until the client asks to close, the connection fails or the server stops. The
 * threads read the shared site without a lock, which holds because it does not change while being
 * served.
 */
#include "SiteServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "Sockets.h"

namespace bench {
namespace {

// A null object becomes a 404 with a short body. The length lets a client find the end of a
// response on a kept-alive connection, and DelayProxy searches for this header in exactly this
// spelling.
std::string Response(const SiteObject* object, bool close) {
    std::string head = object ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n";
    std::string body = object ? object->body : "not found";
    head += "Content-Type: " + (object ? object->contentType : std::string("text/plain")) + "\r\n";
    head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    // A fixed date keeps the response bytes equal from run to run.
    head += "Date: Mon, 01 Jan 2024 00:00:00 GMT\r\n";
    head += close ? "Connection: close\r\n\r\n" : "Connection: keep-alive\r\n\r\n";
    return head + body;
}

}  // namespace

SiteServer::SiteServer(const BenchSite& site) : _site(site) {
    _listening = ListenOnLoopback(_port);
    if (_port == 0)
        return;
    _acceptor = std::thread([this] { Accept(); });
}

SiteServer::~SiteServer() {
    _stopping = true;
    // Joined before the connections, because the acceptor may still be adding to that list.
    if (_acceptor.joinable())
        _acceptor.join();
    for (std::thread& connection : _connections)
        connection.join();
    close(_listening);
}

void SiteServer::Accept() {
    while (!_stopping) {
        int connection = AcceptWithin(_listening, 100);
        if (connection < 0)
            continue;
        _connections.emplace_back([this, connection] { Serve(connection); });
    }
}

void SiteServer::Serve(int socket) {
    std::string pending;
    char buffer[8192];
    while (!_stopping) {
        // The buffer is searched before the socket is read, so requests that arrived together are
        // answered in turn without waiting for more data.
        std::size_t end = pending.find("\r\n\r\n");
        if (end == std::string::npos) {
            pollfd wait{socket, POLLIN, 0};
            // A timeout goes back to the loop condition, so an idle connection notices a stop
            // within about 100 ms.
            if (poll(&wait, 1, 100) <= 0)
                continue;
            ssize_t count = recv(socket, buffer, sizeof buffer, 0);
            if (count <= 0)
                break;
            pending.append(buffer, static_cast<std::size_t>(count));
            continue;
        }
        std::string head = pending.substr(0, end);
        pending.erase(0, end + 4);
        std::size_t space = head.find(' ');
        std::size_t pathEnd = head.find(' ', space + 1);
        // The method is not examined. A request line without a space gives an empty path, which
        // matches no object and is answered with 404.
        std::string path = space == std::string::npos ? "" : head.substr(space + 1, pathEnd - space - 1);
        bool close = head.find("Connection: close") != std::string::npos;
        if (!SendAll(socket, Response(_site.Find(path), close)) || close)
            break;
    }
    ::close(socket);
}

}  // namespace bench
