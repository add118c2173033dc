#include "LocalServers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace test {
namespace {

sockaddr_in LocalAddress(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

}  // namespace

LocalHttpServer::LocalHttpServer(std::function<void(httplib::Server&)> setup,
                                 std::unique_ptr<httplib::Server> server)
    : _server(std::move(server)) {
    setup(*_server);
    _port = _server->bind_to_any_port("127.0.0.1");
    _listener = std::thread([this] { _server->listen_after_bind(); });
    for (int i = 0; i < 500 && !_server->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

LocalHttpServer::~LocalHttpServer() {
    _server->stop();
    _listener.join();
}

std::string LocalHttpServer::Url(const std::string& path, const std::string& scheme) const {
    return scheme + "://127.0.0.1:" + std::to_string(_port) + path;
}

std::string ScriptedConnection::ReadHead() {
    while (true) {
        std::size_t end = _pending.find("\r\n\r\n");
        if (end != std::string::npos) {
            std::string head = _pending.substr(0, end + 4);
            _pending.erase(0, end + 4);
            return head;
        }
        char buffer[4096];
        ssize_t count = recv(_socket, buffer, sizeof buffer, 0);
        if (count <= 0)
            return {};
        _pending.append(buffer, static_cast<std::size_t>(count));
    }
}

void ScriptedConnection::Send(const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t count = send(_socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count <= 0)
            return;
        sent += static_cast<std::size_t>(count);
    }
}

std::string ScriptedConnection::ReceiveSome(std::size_t limit) {
    std::string received = std::move(_pending);
    _pending.clear();
    char buffer[4096];
    while (received.size() < limit) {
        ssize_t count = recv(_socket, buffer, sizeof buffer, 0);
        if (count <= 0)
            break;
        received.append(buffer, static_cast<std::size_t>(count));
    }
    return received;
}

void ScriptedConnection::HangUntilStopped() {
    std::unique_lock<std::mutex> guard(_lock);
    _stopped.wait(guard, [this] { return _stopping.load(); });
}

ScriptedServer::ScriptedServer(Script script) : _script(std::move(script)) {
    _listening = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = LocalAddress(0);
    bind(_listening, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(_listening, 16);
    socklen_t length = sizeof address;
    getsockname(_listening, reinterpret_cast<sockaddr*>(&address), &length);
    _port = ntohs(address.sin_port);
    _acceptor = std::thread([this] { Accept(); });
}

ScriptedServer::~ScriptedServer() {
    {
        std::lock_guard<std::mutex> guard(_lock);
        _stopping = true;
        for (int s : _sockets)
            shutdown(s, SHUT_RDWR);
    }
    _stopped.notify_all();
    shutdown(_listening, SHUT_RDWR);
    _acceptor.join();
    for (std::thread& handler : _handlers)
        handler.join();
    for (int s : _sockets)
        close(s);
    close(_listening);
}

std::string ScriptedServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

void ScriptedServer::Accept() {
    while (true) {
        int accepted = accept(_listening, nullptr, nullptr);
        std::lock_guard<std::mutex> guard(_lock);
        if (accepted < 0 || _stopping) {
            if (accepted >= 0)
                close(accepted);
            return;
        }
        ++_connectionCount;
        _sockets.push_back(accepted);
        _handlers.emplace_back([this, accepted] {
            ScriptedConnection connection(accepted, _stopping, _lock, _stopped);
            _script(connection);
            shutdown(accepted, SHUT_RDWR);
        });
    }
}

int ConnectLocal(int port) {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = LocalAddress(port);
    if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(s);
        return -1;
    }
    return s;
}

std::string AskLocal(int port, const std::string& request) {
    int s = ConnectLocal(port);
    if (s < 0)
        return {};
    std::string answer;
    if (send(s, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
        pollfd end{s, POLLIN, 0};
        char buffer[16384];
        ssize_t count = 0;
        while (poll(&end, 1, 10000) > 0 && (count = recv(s, buffer, sizeof buffer, 0)) > 0)
            answer.append(buffer, static_cast<std::size_t>(count));
    }
    close(s);
    return answer;
}

void Relay(int a, int b) {
    pollfd ends[2] = {{a, POLLIN, 0}, {b, POLLIN, 0}};
    char buffer[16384];
    while (poll(ends, 2, 10000) > 0) {
        for (int i = 0; i < 2; ++i) {
            if (!(ends[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            ssize_t count = recv(ends[i].fd, buffer, sizeof buffer, 0);
            if (count <= 0)
                return;
            if (send(ends[1 - i].fd, buffer, static_cast<std::size_t>(count), MSG_NOSIGNAL) != count)
                return;
        }
    }
}

}  // namespace test
