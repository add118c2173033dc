/*
 * Finds a class's receiver and sends it messages through the socket path derived from the class
 * name. Both functions ask for an existing folder, so looking or posting creates nothing on disk.
 * Each call opens its own non-blocking socket and closes it on return, which leaves no state
 * between calls.
 */
#include "Platform/WindowMessages/PostMessage.h"

#include <sys/socket.h>

#include <cerrno>

#include "Platform/Base/SystemError.h"
#include "Platform/WindowMessages/ClassSocket.h"
#include "Platform/WindowMessages/Datagram.h"

namespace Platform {

bool FindWindowByClass(std::u16string_view className) {
    // This error stays local: a folder or name failure simply becomes the answer no.
    Win::ErrorHolder err;
    std::string path = ClassSocketPath(className, FolderUse::eExisting, err);
    sockaddr_un address;
    if (err || !SocketAddress(path, address))
        return false;
    // Connecting a datagram socket succeeds only when a socket is bound
    // at the path; a file left by a dead process refuses.
    DatagramSocket probe(DatagramSocket::Blocking::eNo);
    // Nothing is sent. The answer holds for this moment; the receiver may close before a later
    // post, which must still handle kNoWindowOfClass.
    return probe.IsOpen() &&
           connect(probe.Descriptor(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

void PostMessageToClass(std::u16string_view className, const WindowMessage& message, Win::ErrorHolder& err) {
    std::string path = ClassSocketPath(className, FolderUse::eExisting, err);
    if (err)
        return;
    sockaddr_un address;
    // The result needs no test, because ClassSocketPath has already applied the same length limit.
    SocketAddress(path, address);
    DatagramSocket sender(DatagramSocket::Blocking::eNo);
    if (!sender.IsOpen()) {
        RaiseSystemError(err, u"WindowMessages::Post: failed to post a window message");
        return;
    }
    std::uint8_t bytes[kDatagramSize];
    EncodeDatagram(message, bytes);
    ssize_t sent = sendto(sender.Descriptor(), bytes, sizeof bytes, MSG_DONTWAIT | MSG_NOSIGNAL,
                          reinterpret_cast<const sockaddr*>(&address), sizeof address);
    if (sent == static_cast<ssize_t>(sizeof bytes))
        return;
    // ENOENT means there is no socket file, ECONNREFUSED that no live socket is bound to it;
    // either way the class has no receiver.
    if (sent < 0 && (errno == ENOENT || errno == ECONNREFUSED))
        Win::RaiseFixedError(err, kNoWindowOfClass);
    else
        RaiseSystemError(err, u"WindowMessages::Post: failed to post a window message");
}

}  // namespace Platform
