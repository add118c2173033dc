#pragma once
// Small socket helpers of the benchmark's servers.

#include <sys/socket.h>

#include <string>

namespace bench {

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
