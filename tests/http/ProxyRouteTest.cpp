#include "Kiv/src/Crawler/ProxyRoute.h"

#include <gtest/gtest.h>

#include "WinLib2/Text.h"

using Platform::InternetAccess;

TEST(ProxyRoute, NamesTheProxyAndAuthorizesOnlyWithUserAndPassword) {
    struct Case {
        std::u16string value;
        InternetAccess access;
        std::string name, headers;
    } cases[] = {
        {u"", InternetAccess::ePreconfigured, "", ""},
        {u"http://proxy.test", InternetAccess::eNamedProxy, "proxy.test", ""},
        {u"http://proxy.test:8080", InternetAccess::eNamedProxy, "proxy.test:8080", ""},
        {u"http://user:secret@proxy.test:3128", InternetAccess::eNamedProxy, "proxy.test:3128",
         "Proxy-Authorization: Basic dXNlcjpzZWNyZXQ=\r\n"},
        {u"http://us\u00e9r:p@ss:w@proxy.test", InternetAccess::eNamedProxy, "proxy.test",
         "Proxy-Authorization: Basic dXPDqXI6cEBzczp3\r\n"},
        {u"http://user@proxy.test:1", InternetAccess::eNamedProxy, "proxy.test:1", ""},
        {u"http://user:@proxy.test", InternetAccess::eNamedProxy, "proxy.test", ""},
        {u"http://:secret@proxy.test", InternetAccess::eNamedProxy, "proxy.test", ""},
        {u"http://", InternetAccess::eNamedProxy, "", ""},
    };
    for (const Case& c : cases) {
        ProxyRoute route = ProxyRouteOf(c.value);
        EXPECT_EQ(route.access, c.access) << Win::ToNarrow(c.value);
        EXPECT_EQ(route.proxyName, c.name) << Win::ToNarrow(c.value);
        EXPECT_EQ(route.extraHeaders, c.headers) << Win::ToNarrow(c.value);
    }
}
