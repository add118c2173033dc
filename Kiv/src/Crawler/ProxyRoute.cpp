/*
 * Splits the proxy value into the access type, proxy name and extra header of a request; an empty
 * value leaves the defaults of ProxyRoute.
 */
#include "Kiv/src/Crawler/ProxyRoute.h"

#include "Kiv/src/Crawler/Base64.h"
#include "Shared/src/Url/UrlParts.h"
#include "WinLib2/Text.h"

ProxyRoute ProxyRouteOf(std::u16string_view value) {
    ProxyRoute route;
    if (value.empty())
        return route;
    NetLocationW location = ParseNetLocation(ParseUrl(value).netLocation);
    route.access = Platform::InternetAccess::eNamedProxy;
    route.proxyName = Win::ToNarrow(location.host);
    if (!location.port.empty())
        route.proxyName += ":" + Win::ToNarrow(location.port);
    // A user without a password, or the reverse, gives no header. User "a" with password "b" is
    // encoded from "a:b" to "YTpi".
    if (!location.user.empty() && !location.password.empty())
        route.extraHeaders = "Proxy-Authorization: Basic " +
                             Base64Encode(Win::ToNarrow(location.user + u":" + location.password)) + "\r\n";
    return route;
}
