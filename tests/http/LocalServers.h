#pragma once
// Servers on 127.0.0.1 with ports the system picks, for the HTTP tests: a
// cpp-httplib server (plain or TLS) and a scripted raw-socket server for
// answers no well-behaved server gives. Each stops and joins its threads
// when destroyed; a script that hangs is released then.

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test {

class LocalHttpServer {
public:
    // setup adds the routes; server may be a TLS server.
    explicit LocalHttpServer(std::function<void(httplib::Server&)> setup,
                             std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>());
    ~LocalHttpServer();
    int Port() const { return _port; }
    std::string Url(const std::string& path, const std::string& scheme = "http") const;

private:
    std::unique_ptr<httplib::Server> _server;
    int _port = -1;
    std::thread _listener;
};

// One accepted connection of a ScriptedServer.
class ScriptedConnection {
public:
    ScriptedConnection(int socket, const std::atomic<bool>& stopping, std::mutex& lock,
                       std::condition_variable& stopped)
        : _socket(socket), _stopping(stopping), _lock(lock), _stopped(stopped) {}
    // The next request head (through the blank line); empty when the peer closed.
    std::string ReadHead();
    void Send(const std::string& bytes);
    // Receives what the peer sends, up to limit bytes or until it closes.
    std::string ReceiveSome(std::size_t limit);
    // Blocks until the server is destroyed.
    void HangUntilStopped();
    int Socket() const { return _socket; }

private:
    int _socket;
    std::string _pending;
    const std::atomic<bool>& _stopping;
    std::mutex& _lock;
    std::condition_variable& _stopped;
};

class ScriptedServer {
public:
    using Script = std::function<void(ScriptedConnection&)>;
    // Runs script on its own thread for every connection; the connection is
    // closed when the script returns.
    explicit ScriptedServer(Script script);
    ~ScriptedServer();
    int Port() const { return _port; }
    std::string Url(const std::string& path) const;
    std::size_t ConnectionCount() const { return _connectionCount; }

private:
    void Accept();

    Script _script;
    int _listening = -1;
    int _port = -1;
    std::atomic<bool> _stopping{false};
    std::atomic<std::size_t> _connectionCount{0};
    std::mutex _lock;
    std::condition_variable _stopped;
    std::vector<int> _sockets;
    std::vector<std::thread> _handlers;
    std::thread _acceptor;
};

// Connects to 127.0.0.1:port; -1 on failure.
int ConnectLocal(int port);
// Copies bytes both ways between two sockets until one side closes.
void Relay(int a, int b);
// Sends request to 127.0.0.1:port and gives all it answers until it closes
// the connection (waiting at most 10 s for each piece); empty on failure.
std::string AskLocal(int port, const std::string& request);

}  // namespace test
