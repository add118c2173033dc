/*
 * Finds where a URL connects to by parsing the URL, then the net location inside it.
 */
#include "Shared/src/Url/HostKey.h"

#include "Shared/src/Url/LeadingNumber.h"
#include "Shared/src/Url/UrlParts.h"
#include "WinLib2/Text.h"

bool HostKey::SameAs(const HostKey& other) const {
    return port == other.port && Win::EqualNoCase(host, other.host);
}

HostKey HostKeyOf(std::string_view url) {
    UrlParts parts = ParseUrl(url);
    NetLocation location = ParseNetLocation(parts.netLocation);
    HostKey key;
    key.host = location.host;
    key.port = location.port.empty() ? DefaultPort(parts.scheme) : PortNumber(location.port);
    return key;
}
