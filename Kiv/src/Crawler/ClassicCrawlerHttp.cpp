/*
 * Sends a crawl's GET requests over one kept connection and reads their answers. OpenInternet has
 * to succeed first, since OpenRequest opens its connections from the root made there. The request
 * OpenRequest returns is then handed to the query methods and to ReadBody. Sending and reading
 * both go through _sender, limited by TimeOut, and failures come back through err.
 */
#include "Kiv/src/Crawler/ClassicCrawlerHttp.h"

#include "Shared/src/UrlParts.h"
#include "WinLib2/Registry.h"
#include "WinLib2/Text.h"

ClassicCrawlerHttp::ClassicCrawlerHttp(const CrawlSettings& settings, const HostTable& hosts,
                                       const std::atomic<std::uint32_t>& abort)
    : _settings(settings), _hosts(hosts), _abort(abort) {}

ClassicCrawlerHttp::~ClassicCrawlerHttp() {
    // The sender stops before the handles its requests run on are let go, and the connection goes
    // before the root it was opened from.
    _sender.Stop(std::chrono::milliseconds(2000));
    _connection.reset();
    _root.reset();
}

// Reads the registry at every call, so a changed value counts from the next send or block read.
// 120 seconds stand when the key cannot be opened.
std::chrono::milliseconds ClassicCrawlerHttp::TimeOut() const {
    SimpleKey key;
    std::uint32_t seconds = 120;
    if (key.Open(Registry::kLocalMachine, kKivKey))
        key.QueryNumber(u"TimeOut", seconds);
    // Widened before multiplying: from 4294968 seconds on, the milliseconds no longer fit 32 bits.
    return std::chrono::milliseconds(std::uint64_t{seconds} * 1000);
}

void ClassicCrawlerHttp::OpenInternet(ErrorHolder& err) {
    _root = Platform::InternetRoot::Open("Mozilla/2.0 (compatible; MSIE 3.02; Windows CE; PPC; 240x320)",
                                         Platform::InternetAccess::ePreconfigured, "");
    if (!_root)
        RaiseFixedError(err, u"Failed to initialize Internet sub-system.");
}

Platform::HttpRequest ClassicCrawlerHttp::OpenRequest(const char* url, std::uint32_t hostIndex,
                                                      ErrorHolder& err) {
    UrlParts parts = ParseUrl(url);
    // The connection is reused while hostIndex stays the same. After a failed open it is empty,
    // which forces a new attempt whatever _connectionHost still says.
    if (!_connection || _connectionHost != hostIndex) {
        _connection.reset();
        NetLocation location = ParseNetLocation(parts.netLocation);
        _connection = Platform::InternetConnection::Open(
            _root, _hosts[hostIndex].host, _hosts[hostIndex].port,
            location.user.empty() ? _settings.userName : location.user,
            location.password.empty() ? _settings.password : location.password);
        if (!_connection) {
            RaiseFixedError(err, u"Failed to connect to remote host.");
            return {};
        }
        _connectionHost = hostIndex;
    }
    // Path "/a", parameters "b" and query "c=1" give "/a;b?c=1".
    std::string object = parts.path;
    if (!parts.parameters.empty())
        object += ";" + parts.parameters;
    if (!parts.query.empty())
        object += "?" + parts.query;
    bool secure = EqualNoCase(parts.scheme, "https");
    Platform::HttpRequest request = Platform::HttpRequest::Open(
        _connection, "GET", object, "HTTP/1.1", {"text/*", "image/*", "*/*"},
        secure ? Platform::RequestSecurity::eSecure : Platform::RequestSecurity::ePlain);
    if (!request) {
        RaiseFixedError(err, kSendFailed);
        return {};
    }
    SendResult sent = _sender.SendRequest(request, TimeOut());
    if (sent == SendResult::eDone)
        return request;
    request.Close();
    // Only a timeout needs Recover: a failed send has already returned.
    if (sent == SendResult::eFailed) {
        RaiseFixedError(err, kSendFailed);
    } else {
        _sender.Recover(TimeOut());
        RaiseFixedError(err, u"The operation timed out.");
    }
    return {};
}

std::optional<std::uint32_t> ClassicCrawlerHttp::QueryStatus(const Platform::HttpRequest& request) const {
    std::optional<std::uint32_t> status = request.StatusCode();
    // A missing status does not equal 0u and is returned below as it is, still empty.
    if (status == 0u)
        return std::nullopt;
    return status;
}

std::string ClassicCrawlerHttp::QueryHeader(const Platform::HttpRequest& request,
                                            std::string_view name) const {
    return request.HeaderValue(name).value_or("");
}

std::optional<std::uint32_t> ClassicCrawlerHttp::QueryNumber(const Platform::HttpRequest& request,
                                                             std::string_view name) const {
    std::optional<std::uint32_t> number = request.HeaderNumber(name);
    // The caller cannot tell a header of 0 from a missing one.
    if (number == 0u)
        return std::nullopt;
    return number;
}

// Appends blocks until a read brings no bytes: 10000 bytes arrive in at least three blocks. The
// time limit holds for each block, not for the whole body, and expected only serves the progress
// display.
void ClassicCrawlerHttp::ReadBody(const Platform::HttpRequest& request, ProgressReceiver* progress,
                                  std::uint32_t expected, std::string& body, ErrorHolder& err) {
    char buffer[4095];
    while (true) {
        std::size_t read = 0;
        SendResult result = _sender.ReadData(request, buffer, sizeof buffer, read, TimeOut());
        if (result == SendResult::eFailed) {
            RaiseFixedError(err, u"Failed to read data from the Internet.");
            return;
        }
        if (result == SendResult::eTimedOut) {
            _sender.Recover(TimeOut());
            RaiseFixedError(err, u"The operation timed out.");
            return;
        }
        if (read == 0)
            return;
        body.append(buffer, read);
        if (progress)
            progress->Bytes(static_cast<std::uint32_t>(body.size()), expected);
        // Checked after each block that brought data. Unlike a failed or timed-out read, an abort
        // leaves body empty.
        if (_abort.load() == 1) {
            body.clear();
            RaiseFixedError(err, u"Synchronization has been aborted by user");
            return;
        }
    }
}
