#include "Platform/Http/InternetConnection.h"

#include <curl/curl.h>

#include <new>
#include <utility>

namespace Platform {

std::shared_ptr<InternetConnection> InternetConnection::Open(std::shared_ptr<const InternetRoot> root,
                                                             std::string_view host, std::uint16_t port,
                                                             std::string_view user,
                                                             std::string_view password,
                                                             std::size_t connections) {
    if (!root || host.empty())
        return nullptr;
    std::shared_ptr<InternetConnection> connection(new (std::nothrow) InternetConnection);
    if (!connection)
        return nullptr;
    connection->_multi = curl_multi_init();
    if (!connection->_multi)
        return nullptr;
    // One host: as many network connections to keep as may be used at once.
    // With one, a request that finds it still held by one given up on gets
    // a new one, as before requests came together.
    long most = connections < 1 ? 1L : static_cast<long>(connections);
    curl_multi_setopt(connection->_multi, CURLMOPT_MAXCONNECTS, most);
    if (most > 1)
        curl_multi_setopt(connection->_multi, CURLMOPT_MAX_HOST_CONNECTIONS, most);
    connection->_root = std::move(root);
    connection->_host = host;
    connection->_port = port;
    connection->_user = user;
    connection->_password = password;
    return connection;
}

InternetConnection::~InternetConnection() {
    if (_multi)
        curl_multi_cleanup(_multi);
}

void InternetConnection::WakeUp() {
    curl_multi_wakeup(_multi);
}

}  // namespace Platform
