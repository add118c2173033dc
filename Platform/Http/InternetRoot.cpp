#include "Platform/Http/InternetRoot.h"

#include <curl/curl.h>

#include <cstdlib>
#include <mutex>
#include <new>

namespace Platform {
namespace {

// The HTTP library is started once per process and never stopped, because
// abandoned workers may still be using it when the program ends.
bool CurlStarted() {
    static std::once_flag once;
    static bool started = false;
    std::call_once(once, [] { started = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return started;
}

}  // namespace

std::shared_ptr<const InternetRoot> InternetRoot::Open(std::string_view userAgent, InternetAccess access,
                                                       std::string_view proxyName) {
    if (!CurlStarted() || (access == InternetAccess::eNamedProxy && proxyName.empty()))
        return nullptr;
    std::shared_ptr<InternetRoot> root(new (std::nothrow) InternetRoot);
    if (!root)
        return nullptr;
    root->_userAgent = userAgent;
    if (access == InternetAccess::eNamedProxy)
        root->_proxy = "http://" + std::string(proxyName);
    if (const char* caFile = std::getenv("LARKVALE_CA_FILE"))
        root->_caFile = caFile;
    return root;
}

}  // namespace Platform
