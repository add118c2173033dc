#include "Platform/Http/InternetConnection.h"

#include <curl/curl.h>

#include <new>
#include <utility>

namespace Platform {

std::shared_ptr<InternetConnection> InternetConnection::Open(std::shared_ptr<const InternetRoot> root,
                                                             std::string_view host, std::uint16_t port,
                                                             std::string_view user,
                                                             std::string_view password) {
    if (!root || host.empty())
        return nullptr;
    std::shared_ptr<InternetConnection> connection(new (std::nothrow) InternetConnection);
    if (!connection)
        return nullptr;
    connection->_multi = curl_multi_init();
    if (!connection->_multi)
        return nullptr;
    // One host, one request at a time: one network connection to keep.
    curl_multi_setopt(connection->_multi, CURLMOPT_MAXCONNECTS, 1L);
    connection->_root = std::move(root);
    connection->_host = host;
    connection->_port = port;
    connection->_user = user;
    connection->_password = password;
    return connection;
}

InternetConnection::~InternetConnection() {
    if (_spareEasy)
        curl_easy_cleanup(_spareEasy);
    if (_multi)
        curl_multi_cleanup(_multi);
}

void* InternetConnection::TakeEasyHandle() {
    {
        std::lock_guard<std::mutex> guard(_spareLock);
        if (_spareEasy)
            return std::exchange(_spareEasy, nullptr);
    }
    return curl_easy_init();
}

// One spare is enough: the requests of a connection come one after another.
void InternetConnection::GiveBackEasyHandle(void* easy) {
    curl_easy_reset(easy);
    {
        std::lock_guard<std::mutex> guard(_spareLock);
        if (!_spareEasy) {
            _spareEasy = easy;
            return;
        }
    }
    curl_easy_cleanup(easy);
}

void InternetConnection::WakeUp() {
    curl_multi_wakeup(_multi);
}

}  // namespace Platform
