/*
 * Claims a window class with a lock file and a bound datagram socket, then passes arriving
 * messages to a handler. Open takes the lock before it touches the socket file and Close gives the
 * lock up last, so the lock's holder alone may replace that file. DispatchWaiting draws messages
 * through ReceiveOne, which filters them by sender and form; WaitAndDispatch polls first and then
 * does the same.
 */
#include "Platform/WindowMessages/WindowClassReceiver.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "Platform/Base/SystemError.h"
#include "Platform/WindowMessages/ClassSocket.h"
#include "Platform/WindowMessages/Datagram.h"

namespace Platform {
namespace {

constexpr const char16_t* kSocketFailure =
    u"WindowClassReceiver::Open: failed to create the window class socket";

// Holding an exclusive lock on the class's lock file is what owning the
// class means; the system drops it when the holder dies.
int LockClass(const std::string& lockPath, Win::ErrorHolder& err) {
    // O_CLOEXEC matters for the claim: a program started from here would otherwise inherit the
    // descriptor and keep the lock after Close. O_NOFOLLOW refuses a symbolic link at the path.
    int lock = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock < 0) {
        RaiseSystemError(err, kSocketFailure);
        return -1;
    }
    // The lock belongs to this opening of the file, so a second receiver in the same process is
    // refused like one in another process. LOCK_NB makes that refusal immediate.
    if (flock(lock, LOCK_EX | LOCK_NB) != 0) {
        // Saved because close may overwrite errno.
        int code = errno;
        close(lock);
        if (code == EWOULDBLOCK)
            Win::RaiseFixedError(err, kWindowClassTaken);
        else
            RaiseSystemError(err, kSocketFailure, code);
        return -1;
    }
    return lock;
}

// Call with the class lock held, since whatever lies at socketPath is removed. The caller owns the
// descriptor returned; on failure the local socket closes itself and the result is -1.
int BindSocket(const std::string& socketPath, Win::ErrorHolder& err) {
    sockaddr_un address;
    SocketAddress(socketPath, address);
    // A file left here belongs to a receiver that has died.
    unlink(socketPath.c_str());
    DatagramSocket socket(DatagramSocket::Blocking::eNo);
    // Makes the kernel attach the sender's credentials, on which FromThisUser depends. It is set
    // before bind, so no message can be queued without them.
    int passCredentials = 1;
    if (!socket.IsOpen() ||
        setsockopt(socket.Descriptor(), SOL_SOCKET, SO_PASSCRED, &passCredentials, sizeof passCredentials) !=
            0 ||
        bind(socket.Descriptor(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        RaiseSystemError(err, kSocketFailure);
        return -1;
    }
    return socket.Release();
}

// Yes when the control data names the sender as this user. Descriptors
// passed along are closed: nobody asked for them.
bool FromThisUser(msghdr& header) {
    // A datagram that carries no credentials counts as another user's.
    bool sameUser = false;
    for (cmsghdr* item = CMSG_FIRSTHDR(&header); item != nullptr; item = CMSG_NXTHDR(&header, item)) {
        if (item->cmsg_level != SOL_SOCKET)
            continue;
        if (item->cmsg_type == SCM_CREDENTIALS && item->cmsg_len >= CMSG_LEN(sizeof(ucred))) {
            ucred credentials;
            std::memcpy(&credentials, CMSG_DATA(item), sizeof credentials);
            sameUser = credentials.uid == geteuid();
        } else if (item->cmsg_type == SCM_RIGHTS) {
            // The data length without the header gives the count: 8 bytes with 4-byte ints are two
            // descriptors.
            std::size_t count = (item->cmsg_len - CMSG_LEN(0)) / sizeof(int);
            for (std::size_t i = 0; i < count; ++i) {
                int passed;
                std::memcpy(&passed, CMSG_DATA(item) + i * sizeof(int), sizeof passed);
                close(passed);
            }
        }
    }
    return sameUser;
}

}  // namespace

void WindowClassReceiver::Open(std::u16string_view className, Handler handler, Win::ErrorHolder& err) {
    // Comes first so that an open receiver can claim its own class again, which its own lock would
    // otherwise prevent. The earlier claim is lost even when the new one fails.
    Close();
    std::string socketPath = ClassSocketPath(className, FolderUse::eCreate, err);
    if (err)
        return;
    int lock = LockClass(ClassLockPath(socketPath), err);
    if (err)
        return;
    int socket = BindSocket(socketPath, err);
    if (err) {
        close(lock);
        return;
    }
    // The members are set after the last step that can fail, so a failed Open leaves the closed
    // state made by Close.
    _lock = lock;
    _socket = socket;
    _socketPath = socketPath;
    _handler = std::move(handler);
}

void WindowClassReceiver::Close() {
    // Without this test a second Close, or one after a failed Open, would go on to unlink and
    // close things it does not own.
    if (_socket >= 0) {
        unlink(_socketPath.c_str());
        close(_socket);
    }
    // The lock goes last, so that no other process claims the class while
    // the socket file is still ours.
    if (_lock >= 0)
        close(_lock);
    _socket = -1;
    _lock = -1;
    _socketPath.clear();
    _handler = nullptr;
}

bool WindowClassReceiver::ReceiveOne(WindowMessage& message) {
    for (;;) {
        // The spare byte exposes oversized datagrams: one of 25 bytes arrives with a size that
        // DecodeDatagram refuses, and a longer one sets MSG_TRUNC.
        std::uint8_t bytes[kDatagramSize + 1];
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred)) + CMSG_SPACE(16 * sizeof(int))];
        iovec buffer{bytes, sizeof bytes};
        // Built anew each round, because recvmsg overwrites the lengths and flags.
        msghdr header{};
        header.msg_iov = &buffer;
        header.msg_iovlen = 1;
        header.msg_control = control;
        header.msg_controllen = sizeof control;
        ssize_t size = recvmsg(_socket, &header, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
        if (size < 0 && errno == EINTR)
            continue;
        // An empty queue ends here with EAGAIN; other errors are likewise reported as no message.
        if (size < 0)
            return false;
        // Runs before the other tests because it also closes passed descriptors, which must happen
        // for dropped datagrams too.
        bool fromThisUser = FromThisUser(header);
        bool whole = (header.msg_flags & MSG_TRUNC) == 0;
        if (fromThisUser && whole && DecodeDatagram(bytes, static_cast<std::size_t>(size), message))
            return true;
    }
}

int WindowClassReceiver::DispatchWaiting() {
    int delivered = 0;
    WindowMessage message;
    // The handler may close the receiver.
    while (IsOpen() && delivered < kMostPerDispatch && ReceiveOne(message)) {
        ++delivered;
        // A copy, because a handler that calls Close or Open replaces _handler while it is still
        // running.
        Handler handler = _handler;
        if (handler)
            handler(message);
    }
    return delivered;
}

int WindowClassReceiver::WaitAndDispatch(int timeoutMilliseconds) {
    if (!IsOpen())
        return 0;
    pollfd watched{_socket, POLLIN, 0};
    // A timeout gives 0 and an error -1, so a signal can end the wait early with nothing
    // delivered.
    if (poll(&watched, 1, timeoutMilliseconds) <= 0)
        return 0;
    return DispatchWaiting();
}

}  // namespace Platform
