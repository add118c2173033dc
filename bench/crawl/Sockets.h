#pragma once
// Small socket helpers of the benchmark's servers.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

#include <cstdint>
#include <string>

namespace bench {

inline sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    return address;
}

inline void NoDelay(int socket) {
    int on = 1;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

// A listening socket on 127.0.0.1 at a port the system picks, given in
// port; -1 when it cannot be had.
inline int ListenOnLoopback(int& port) {
    int listening = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    if (listening < 0 || bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listening, 64) != 0 ||
        getsockname(listening, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return listening;  // closed by its owner; port stays 0
    port = ntohs(address.sin_port);
    return listening;
}

// The next connection, waited for at most waitMs; -1 when none came.
inline int AcceptWithin(int listening, int waitMs) {
    pollfd wait{listening, POLLIN, 0};
    if (poll(&wait, 1, waitMs) <= 0)
        return -1;
    int connection = accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection >= 0)
        NoDelay(connection);
    return connection;
}

// Sends every byte; false when the connection fails first.
inline bool SendAll(int socket, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t count = send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count <= 0)
            return false;
        sent += static_cast<std::size_t>(count);
    }
    return true;
}

}  // namespace bench
