#pragma once
// kivctl serve as a child of the test on a port of the system's choice,
// with words of the test's choice after "serve --port 0": the address it
// printed, its token and port, clients that speak to it, and the cookie
// that a browser gets for the printed address. Stopped when destroyed.

#include <httplib.h>
#include <signal.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ChildProgram.h"

namespace kivaph_test {

class GatewayProcess {
public:
    static constexpr const char* kAnnounced = "Serving the kiv: space at http://127.0.0.1:";

    explicit GatewayProcess(std::vector<std::string> words = {}) {
        words.insert(words.begin(), {"serve", "--port", "0"});
        _child = std::make_unique<test::ChildProgram>("kivctl", std::move(words),
                                                      test::ChildPipes{.output = true, .errors = true});
        _address = _child->ReadLine();
        if (!_address.starts_with(kAnnounced))
            return;
        std::size_t digits = std::string(kAnnounced).size();
        _port = std::atoi(_address.c_str() + digits);
        _path = _address.substr(std::min(_address.size(), _address.find('/', digits)));
        std::size_t token = _address.find("?token=");
        if (token != std::string::npos)
            _token = _address.substr(token + 7);
    }
    ~GatewayProcess() { Stop(); }
    GatewayProcess(const GatewayProcess&) = delete;
    GatewayProcess& operator=(const GatewayProcess&) = delete;

    // Ends the gateway; gives what it wrote on its error stream.
    std::string Stop() {
        if (!_stopped) {
            _child->Signal(SIGTERM);
            _child->Wait();
            _stopped = true;
        }
        return _child->Errors();
    }

    // The first line it printed: the address.
    const std::string& Address() const { return _address; }
    int Port() const { return _port; }
    // The printed address's path and query ("/index?token=...").
    const std::string& Path() const { return _path; }
    // Empty without a token.
    const std::string& Token() const { return _token; }
    std::string Host() const { return "127.0.0.1:" + std::to_string(_port); }

    httplib::Client Client() const {
        httplib::Client client("127.0.0.1", _port);
        client.set_connection_timeout(30);
        client.set_read_timeout(30);
        return client;
    }

    // Opens the printed address as a browser does and gives the cookie it
    // got ("NAME=VALUE", to send back in a Cookie header); empty when the
    // gateway gave none.
    std::string LetIn() const {
        httplib::Client client = Client();
        auto answer = client.Get(_path);
        if (!answer || answer->status != 302)
            return std::string();
        std::string cookie = answer->get_header_value("Set-Cookie");
        return cookie.substr(0, cookie.find(';'));
    }

private:
    std::unique_ptr<test::ChildProgram> _child;
    std::string _address;
    std::string _path;
    int _port = 0;
    std::string _token;
    bool _stopped = false;
};

}  // namespace kivaph_test
