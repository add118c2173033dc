/*
 * Relays HTTP requests to the site one at a time per client connection and holds back each
 * response until its due time. The acceptor thread hands each client to a Serve thread, which
 * reads a request head, forwards it, collects the whole response and sends it when due. Bytes read
 * beyond the current message stay in a per-connection buffer for the next one. Threads share the
 * stop flag, which they check between short polls, and the log, which a mutex guards.
 */
#include "DelayProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

#include "Sockets.h"

namespace bench {
namespace {

// Bounds how long a waiting thread takes to notice the stop flag.
constexpr int kPollMs = 100;

int ConnectToSite(int port) {
    int site = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = Loopback(port);
    if (site < 0 || connect(site, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        if (site >= 0)
            close(site);
        return -1;
    }
    NoDelay(site);
    return site;
}

// Reads from socket into pending until it holds count bytes; false when the
// connection ends first or stopping is set.
bool ReadUntil(int socket, std::string& pending, std::size_t count, const std::atomic<bool>& stopping) {
    char buffer[65536];
    // Succeeds at once when pending already holds enough, also for a count of 0. A read may bring
    // more than count; the surplus stays in pending for the caller.
    while (pending.size() < count) {
        if (stopping)
            return false;
        pollfd wait{socket, POLLIN, 0};
        if (poll(&wait, 1, kPollMs) <= 0)
            continue;
        ssize_t got = recv(socket, buffer, sizeof buffer, 0);
        if (got <= 0)
            return false;
        pending.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
}

// Reads one message head (through its empty line) from socket; empty when
// the connection ends first.
std::string ReadHead(int socket, std::string& pending, const std::atomic<bool>& stopping) {
    std::size_t end;
    while ((end = pending.find("\r\n\r\n")) == std::string::npos)
        if (!ReadUntil(socket, pending, pending.size() + 1, stopping))
            return {};
    std::string head = pending.substr(0, end + 4);
    pending.erase(0, end + 4);
    return head;
}

// The match is exact in case and spacing, and 16 is the length of the searched text. Without the
// header the length counts as 0, so the response is taken to have no body.
std::size_t ContentLength(const std::string& head) {
    std::size_t at = head.find("Content-Length: ");
    return at == std::string::npos ? 0 : std::strtoul(head.c_str() + at + 16, nullptr, 10);
}

}  // namespace

DelayProxy::DelayProxy(int sitePort, std::chrono::milliseconds delay, const std::string& log)
    : _sitePort(sitePort), _delay(delay) {
    if (!log.empty())
        _log = std::fopen(log.c_str(), "w");
    _listening = ListenOnLoopback(_port);
    if (_port == 0)
        return;
    // Started last, because Accept uses the listening socket at once. When listening failed no
    // thread runs, and the destructor finds nothing to join.
    _acceptor = std::thread([this] { Accept(); });
}

DelayProxy::~DelayProxy() {
    _stopping = true;
    // The acceptor must end first, since it appends to _connections and would disturb the loop
    // below. The socket and the log are closed only once no thread can use them.
    if (_acceptor.joinable())
        _acceptor.join();
    for (std::thread& connection : _connections)
        connection.join();
    close(_listening);
    if (_log)
        std::fclose(_log);
}

void DelayProxy::Accept() {
    while (!_stopping) {
        int client = AcceptWithin(_listening, kPollMs);
        if (client < 0)
            continue;
        // Finished threads stay in the list until the destructor joins them.
        _connections.emplace_back([this, client] { Serve(client); });
    }
}

void DelayProxy::Log(const std::string& path) {
    if (!_log)
        return;
    std::lock_guard<std::mutex> guard(_logLock);
    std::fprintf(_log, "%s\n", path.c_str());
    // Flushed per line, so the file can be read while the proxy is still running.
    std::fflush(_log);
}

void DelayProxy::Serve(int client) {
    int site = -1;
    std::string fromClient, fromSite;
    while (true) {
        std::string request = ReadHead(client, fromClient, _stopping);
        if (request.empty())
            break;
        // Taken before the site is asked, so its time counts toward the delay: with 50 ms and a
        // site that needs 3, the sleep is about 47. A slower site adds no further wait.
        auto due = std::chrono::steady_clock::now() + _delay;
        std::size_t space = request.find(' ');
        // For "GET /p/1.html HTTP/1.1" the spaces are at 3 and 13, which gives the nine characters
        // of the path.
        Log(request.substr(space + 1, request.find(' ', space + 1) - space - 1));
        // Connected at the first request and then reused. A failed connection leaves head empty,
        // which ends the loop below before the socket is read.
        if (site < 0) {
            site = ConnectToSite(_sitePort);
            fromSite.clear();
        }
        std::string head;
        if (site >= 0 && SendAll(site, request))
            head = ReadHead(site, fromSite, _stopping);
        std::size_t length = ContentLength(head);
        if (head.empty() || !ReadUntil(site, fromSite, length, _stopping))
            break;
        std::string response = head + fromSite.substr(0, length);
        fromSite.erase(0, length);
        std::this_thread::sleep_until(due);
        bool closing = request.find("Connection: close") != std::string::npos;
        // A request to close is honoured only after its response has been sent.
        if (!SendAll(client, response) || closing)
            break;
    }
    if (site >= 0)
        close(site);
    close(client);
}

}  // namespace bench
