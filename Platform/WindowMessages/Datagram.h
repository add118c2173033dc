#pragma once
// Inside the window-message layer: the datagram that carries one message
// and the socket that sends or receives it. A datagram is exactly
// kDatagramSize bytes: the magic "LKWM", the message (32 bits), wParam
// (64 bits) and lParam (64 bits), little-endian.

#include <sys/un.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "Platform/WindowMessages/WindowMessage.h"

namespace Platform {

inline constexpr std::size_t kDatagramSize = 24;

void EncodeDatagram(const WindowMessage& message, std::uint8_t (&bytes)[kDatagramSize]);
// Yes when bytes[0..size) is a well-formed datagram; message is set then.
bool DecodeDatagram(const std::uint8_t* bytes, std::size_t size, WindowMessage& message);

// The socket address of path; no when path does not fit.
bool SocketAddress(const std::string& path, sockaddr_un& address);

// An owned datagram socket of the Unix domain, closed on close-on-exec and
// on destruction. Used by one thread at a time.
class DatagramSocket {
public:
    enum class Blocking { eYes, eNo };
    explicit DatagramSocket(Blocking blocking);
    ~DatagramSocket() { Close(); }
    DatagramSocket(const DatagramSocket&) = delete;
    DatagramSocket& operator=(const DatagramSocket&) = delete;

    bool IsOpen() const { return _fd >= 0; }
    int Descriptor() const { return _fd; }
    // Gives the descriptor to the caller, who closes it from then on.
    int Release();
    void Close();

private:
    int _fd = -1;
};

}  // namespace Platform
