#include "tools/kivctl/ServeGateway.h"

#include "Shared/src/Links/PageLinkScanner.h"
#include "Shared/src/Protocol/MediaType.h"
#include "WinLib2/Text.h"

namespace kivctl {
namespace {

constexpr std::string_view kScheme = "kiv:";
constexpr int kHttpPort = 80;

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Control bytes and blanks are escaped, so that a path is one header value.
void AppendUrlByte(std::string& out, char c) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (byte > 0x20 && byte != 0x7F) {
        out += c;
        return;
    }
    constexpr char kDigits[] = "0123456789ABCDEF";
    out += '%';
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xF];
}

// A type that can stand in a header; anything else is served as bytes.
std::string HeaderSafeType(std::string type) {
    for (char c : type)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return "application/octet-stream";
    return type;
}

class GatewayLinks final : public PageLinkScanner {
public:
    using PageLinkScanner::PageLinkScanner;

private:
    void OnLink(TagId, AttributeId, std::string& value) override {
        if (Win::EqualNoCase(std::string_view(value).substr(0, kScheme.size()), kScheme))
            value = GatewayPath(value);
    }
};

// A stored object's path: "/", hexadecimal digits, "/" and more.
bool IsStoredObjectPath(std::string_view path) {
    std::size_t digits = 1;
    while (digits < path.size() && IsHexDigit(path[digits]))
        ++digits;
    return digits > 1 && digits < path.size() && path[digits] == '/';
}

}  // namespace

std::string GatewayPath(std::string_view kivUrl) {
    if (Win::EqualNoCase(kivUrl.substr(0, kScheme.size()), kScheme))
        kivUrl.remove_prefix(kScheme.size());
    std::size_t start = kivUrl.find_first_not_of("/\\");
    std::string path = "/";
    for (char c : start == kivUrl.npos ? std::string_view() : kivUrl.substr(start))
        AppendUrlByte(path, c);
    return path;
}

std::string KivUrlOfPath(std::string_view path) {
    return std::string(kScheme) + std::string(IsStoredObjectPath(path) ? path : path.substr(1));
}

std::string WithGatewayLinks(std::string_view page) {
    StringSink sink;
    GatewayLinks links(sink);
    links.Feed(page);
    links.Finish();
    return std::move(sink.Text());
}

bool IsCrossSiteRequest(std::string_view secFetchSite) {
    return Win::EqualNoCase(secFetchSite, std::string_view("cross-site")) ||
           Win::EqualNoCase(secFetchSite, std::string_view("same-site"));
}

bool IsGatewayHost(std::string_view host, int port) {
    std::string suffix = ":" + std::to_string(port);
    std::string_view name;
    if (host.size() > suffix.size() && host.substr(host.size() - suffix.size()) == suffix)
        name = host.substr(0, host.size() - suffix.size());
    else if (port == kHttpPort)
        name = host;  // browsers leave out HTTP's default port
    return name == "127.0.0.1" || Win::EqualNoCase(name, "localhost");
}

GatewayReply Gateway::Answer(std::string_view path) const {
    std::u16string url = Win::ToWide(KivUrlOfPath(path));
    ProtocolAnswer answer;
    Win::ErrorHolder err;
    if (IsStoredObjectPath(path)) {
        _client.Fetch(url, "GET", answer, err);
    } else {
        std::lock_guard<std::mutex> hold(_oneAtATime);
        _client.Fetch(url, "GET", answer, err);
    }
    GatewayReply reply;
    if (err) {
        reply.status = 502;
        reply.contentType = "text/plain; charset=utf-8";
        reply.body = Win::ToNarrow(err.Text()) + "\n";
        return reply;
    }
    if (!answer.redirects.empty() && !answer.mimeType.empty()) {
        reply.status = 302;
        reply.location = GatewayPath(Win::ToNarrow(answer.FinalUrl(url)));
        return reply;
    }
    // A status page (the handler reports no type for it) tells tools and
    // browsers that nothing is stored there.
    if (answer.mimeType.empty())
        reply.status = 404;
    reply.contentType =
        answer.mimeType.empty() ? "text/html" : HeaderSafeType(Win::ToNarrow(answer.mimeType));
    // Only stored pages are kept in their gateway form: a status page comes
    // for every path that names nothing, and keeping those would fill the
    // room with one small page per path asked for.
    if (answer.mimeType.empty())
        reply.body = WithGatewayLinks(answer.bytes);
    else if (IsMediaType(reply.contentType, "text/html"))
        reply.body = _pages.WithGatewayLinks(path, answer.bytes);
    else
        reply.body = std::move(answer.bytes);
    return reply;
}

}  // namespace kivctl
