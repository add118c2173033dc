#pragma once
// The network connection of a synchronization run. Here the machine's own
// network is always there: the manager is ready at once and a connection
// counts as established, unless the environment variable
// LARKVALE_CONNECTION is "none" (for tests and demonstrations of a machine
// without a way to connect). The connection error report becomes a message
// shown to the user. Thread-safe.

#include <chrono>
#include <cstdint>

namespace Platform {

// Connection states as the connection manager numbers them.
inline constexpr std::uint32_t kConnectionConnected = 0x10;
inline constexpr std::uint32_t kConnectionNoPath = 0x24;

// Waits until the connection manager can take requests.
void WaitForConnectionManager();

// One request for an Internet connection, released at destruction. Used by
// one thread.
class ConnectionRequest {
public:
    ConnectionRequest() = default;
    ~ConnectionRequest() { Release(); }
    ConnectionRequest(const ConnectionRequest&) = delete;
    ConnectionRequest& operator=(const ConnectionRequest&) = delete;

    // Establishes the connection, waiting up to limit; false when the call
    // failed. status holds the state reached (kConnectionConnected when
    // connected) in every case.
    bool EstablishSync(std::chrono::milliseconds limit, std::uint32_t& status);
    // Gives the connection back without keeping it cached; nothing when none is held.
    void Release();

private:
    bool _held = false;
};

// Tells the user that no connection could be made, with the state reached.
void ReportConnectionError(std::uint32_t status);

}  // namespace Platform
