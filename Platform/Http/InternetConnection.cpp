#include "Platform/Http/InternetConnection.h"

#include <curl/curl.h>

#include <new>

#include "Platform/CodePage/CodePage.h"

namespace Platform {

std::shared_ptr<InternetConnection> InternetConnection::Open(std::shared_ptr<const InternetRoot> root,
                                                             std::u16string_view host, std::uint16_t port,
                                                             std::u16string_view user,
                                                             std::u16string_view password) {
    std::shared_ptr<InternetConnection> connection(new (std::nothrow) InternetConnection);
    if (!connection || !root)
        return nullptr;
    connection->_multi = curl_multi_init();
    if (!connection->_multi)
        return nullptr;
    // One host, one request at a time: one network connection to keep.
    curl_multi_setopt(connection->_multi, CURLMOPT_MAXCONNECTS, 1L);
    connection->_root = std::move(root);
    connection->_host = WideToAnsi(host);
    connection->_port = port;
    connection->_user = WideToAnsi(user);
    connection->_password = WideToAnsi(password);
    return connection;
}

InternetConnection::~InternetConnection() {
    if (_multi)
        curl_multi_cleanup(_multi);
}

void InternetConnection::WakeUp() { curl_multi_wakeup(_multi); }

}  // namespace Platform
