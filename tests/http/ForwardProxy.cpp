#include "ForwardProxy.h"

#include <sys/socket.h>
#include <unistd.h>

#include "WinLib2/Text.h"

namespace test {
namespace {

// The port of "CONNECT 127.0.0.1:port HTTP/1.1" or of "GET http://127.0.0.1:port/... HTTP/1.1".
int TargetPort(const std::string& requestLine) {
    std::size_t host = requestLine.find("127.0.0.1:");
    return host == std::string::npos ? -1 : std::atoi(requestLine.c_str() + host + 10);
}

// The head with the request line in origin form and without the proxy's headers.
std::string ForOrigin(const std::string& head) {
    std::size_t lineEnd = head.find("\r\n");
    std::string line = head.substr(0, lineEnd);
    std::size_t target = line.find(' ') + 1;
    std::size_t path = line.find('/', line.find("://", target) + 3);
    std::string forwarded = line.substr(0, target) + line.substr(path) + "\r\n";
    std::size_t at = lineEnd + 2;
    while (at < head.size()) {
        std::size_t end = head.find("\r\n", at);
        std::string header = head.substr(at, end - at);
        at = end + 2;
        if (header.empty() || Win::EqualNoCase(header.substr(0, 6), "Proxy-") ||
            Win::EqualNoCase(header.substr(0, 11), "Connection:"))
            continue;
        forwarded += header + "\r\n";
    }
    return forwarded + "Connection: close\r\n\r\n";
}

}  // namespace

std::vector<std::string> ForwardProxy::Heads() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _heads;
}

void ForwardProxy::Serve(ScriptedConnection& client) {
    std::string head = client.ReadHead();
    if (head.empty())
        return;
    {
        std::lock_guard<std::mutex> guard(_lock);
        _heads.push_back(head);
    }
    std::string requestLine = head.substr(0, head.find("\r\n"));
    int origin = ConnectLocal(TargetPort(requestLine));
    if (origin < 0) {
        client.Send("HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n");
        return;
    }
    if (requestLine.starts_with("CONNECT ")) {
        client.Send("HTTP/1.1 200 Connection established\r\n\r\n");
    } else {
        std::string forwarded = ForOrigin(head);
        send(origin, forwarded.data(), forwarded.size(), MSG_NOSIGNAL);
    }
    Relay(client.Socket(), origin);
    close(origin);
}

std::string HeaderIn(const std::string& head, const std::string& name) {
    std::size_t at = head.find("\r\n" + name + ": ");
    if (at == std::string::npos)
        return "(none)";
    std::size_t start = at + name.size() + 4;
    return head.substr(start, head.find("\r\n", start) - start);
}

}  // namespace test
