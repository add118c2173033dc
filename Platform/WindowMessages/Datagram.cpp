/*
 * Packs a window message into fixed bytes and back, fills socket addresses and owns the socket
 * descriptor. Encoder and decoder share the offsets 0, 4, 8 and 16, so a change to one must be
 * made in the other.
 */
#include "Platform/WindowMessages/Datagram.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "Base/LittleEndian.h"

namespace Platform {
namespace {

constexpr std::uint8_t kMagic[4] = {'L', 'K', 'W', 'M'};

}  // namespace

void EncodeDatagram(const WindowMessage& message, std::uint8_t (&bytes)[kDatagramSize]) {
    std::memcpy(bytes, kMagic, sizeof kMagic);
    Win::PutLittleEndian(bytes + 4, message.message, 4);
    Win::PutLittleEndian(bytes + 8, message.wParam, 8);
    Win::PutLittleEndian(bytes + 16, static_cast<std::uint64_t>(message.lParam), 8);
}

bool DecodeDatagram(const std::uint8_t* bytes, std::size_t size, WindowMessage& message) {
    // The size is tested first, which keeps memcmp and the reads below inside a short buffer; on a
    // refusal message is left untouched.
    if (size != kDatagramSize || std::memcmp(bytes, kMagic, sizeof kMagic) != 0)
        return false;
    message.message = static_cast<std::uint32_t>(Win::GetLittleEndian(bytes + 4, 4));
    message.wParam = Win::GetLittleEndian(bytes + 8, 8);
    message.lParam = static_cast<std::int64_t>(Win::GetLittleEndian(bytes + 16, 8));
    return true;
}

bool SocketAddress(const std::string& path, sockaddr_un& address) {
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return false;
    // Copies the terminating zero as well, hence the >= above.
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

DatagramSocket::DatagramSocket(Blocking blocking) {
    int type = SOCK_DGRAM | SOCK_CLOEXEC | (blocking == Blocking::eNo ? SOCK_NONBLOCK : 0);
    // A failure leaves -1 here, so callers must ask IsOpen before using the descriptor.
    _fd = socket(AF_UNIX, type, 0);
}

int DatagramSocket::Release() {
    int fd = _fd;
    // Keeps the destructor from closing a descriptor that now belongs to the caller.
    _fd = -1;
    return fd;
}

void DatagramSocket::Close() {
    if (_fd >= 0)
        close(_fd);
    _fd = -1;
}

}  // namespace Platform
