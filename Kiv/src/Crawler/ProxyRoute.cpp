#include "Kiv/src/Crawler/ProxyRoute.h"

#include "Kiv/src/Crawler/Base64.h"
#include "Shared/src/UrlParts.h"
#include "WinLib2/Text.h"

ProxyRoute ProxyRouteOf(std::u16string_view value) {
    ProxyRoute route;
    if (value.empty())
        return route;
    NetLocationW location = ParseNetLocation(ParseUrl(value).netLocation);
    route.access = Platform::InternetAccess::eNamedProxy;
    route.proxyName = ToNarrow(location.host);
    if (!location.port.empty())
        route.proxyName += ":" + ToNarrow(location.port);
    if (!location.user.empty() && !location.password.empty())
        route.extraHeaders = "Proxy-Authorization: Basic " +
                             Base64Encode(ToNarrow(location.user + u":" + location.password)) + "\r\n";
    return route;
}
