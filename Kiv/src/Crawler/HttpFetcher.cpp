/*
 * Fetches URLs over one kept connection: OpenInternet opens the root, StartRequest connects and
 * opens a GET, AwaitResponse gets the headers and ReadBody gathers the body. The blocking calls go
 * either straight to the request's transfer on the caller's thread or through the request sender;
 * Send and Receive hide which. The time limit read in Send is kept for the body reads that follow,
 * and all bodies pass through the one buffer _received, so only one body can be read at a time.
 */
#include "Kiv/src/Crawler/HttpFetcher.h"

#include <algorithm>

#include "Kiv/src/Crawler/InternetSettings.h"
#include "Kiv/src/Crawler/ProxyRoute.h"
#include "Shared/src/Url/LeadingNumber.h"
#include "Shared/src/Url/UrlParts.h"
#include "WinLib2/Text.h"

namespace {

constexpr std::chrono::milliseconds kStopLimit(2000);
// The body grows by this much at a time, as the crawl sees it.
constexpr std::size_t kReadSize = 4095;
// What one call on the request thread may take from the network: several
// of those steps, so that a body costs few hand-overs between the threads.
constexpr std::size_t kNetworkReadSize = 64 * 1024;

const char* HeaderName(ResponseHeader which) {
    switch (which) {
        case ResponseHeader::eContentType:
            return "Content-Type";
        case ResponseHeader::eDate:
            return "Date";
        case ResponseHeader::eLocation:
            return "Location";
        case ResponseHeader::eContentLength:
            return "Content-Length";
    }
    return "";
}

// What the request line names: the path with its parameters and query.
std::string RequestTarget(const UrlParts& url) {
    // Path "/a", parameters "x" and query "q=1" give "/a;x?q=1".
    std::string target = url.path;
    if (!url.parameters.empty())
        target += ";" + url.parameters;
    if (!url.query.empty())
        target += "?" + url.query;
    return target;
}

// The port for a URL that names none; a scheme other than these two gives 0.
std::uint16_t SchemePort(std::string_view scheme) {
    if (Win::EqualNoCase(scheme, "http"))
        return 80;
    if (Win::EqualNoCase(scheme, "https"))
        return 443;
    return 0;
}

// Appends count bytes to body, unless it would pass limit or cannot grow;
// then body is released and err holds the limit's error or "Synchronization
// has been aborted by user".
void GrowBody(ResponseBody& body, const char* bytes, std::size_t count, const BodyLimit& limit,
              Win::ErrorHolder& err) {
    // The size is tested with the new bytes included, before they are appended, so body never
    // passes the limit even briefly.
    if (!limit.Allows(body.Size() + count))
        limit.Raise(err);
    else if (!body.Append(bytes, count, limit.MostBytes()))
        Win::RaiseFixedError(err, kAbortedByUser);
    if (err)
        body.Release();
}

SendResult ResultOf(Platform::CallOutcome outcome) {
    switch (outcome) {
        case Platform::CallOutcome::eDone:
            return SendResult::eDone;
        case Platform::CallOutcome::eFailed:
            return SendResult::eFailed;
        case Platform::CallOutcome::eTimedOut:
            return SendResult::eTimedOut;
    }
    return SendResult::eFailed;
}

// Without calls that end by themselves, a silent host could hold the caller's thread past the time
// limit, so the request thread is used whatever was wanted.
CallThread UsableCallThread(CallThread wanted) {
    return Platform::HttpTransfer::CallsEndInTime() ? wanted : CallThread::eRequestThread;
}

}  // namespace

HttpFetcher::HttpFetcher(std::string_view channelUser, std::string_view channelPassword,
                         const std::atomic<std::int32_t>& abortFlag, CallThread calls)
    : _channelUser(channelUser),
      _channelPassword(channelPassword),
      _abortFlag(abortFlag),
      _calls(UsableCallThread(calls)) {
    _received.resize(kNetworkReadSize);
}

HttpFetcher::HttpFetcher(std::string_view channelUser, std::string_view channelPassword,
                         const std::atomic<std::int32_t>& abortFlag, std::size_t connections)
    : HttpFetcher(channelUser, channelPassword, abortFlag, CallThread::eCallersThread) {
    // The constructor above may have fallen back to the request thread; then _connections stays 1.
    if (_calls == CallThread::eCallersThread)
        _connections = connections == 0 ? 1 : connections;
}

HttpFetcher::~HttpFetcher() {
    // The sender stops first, because its thread may still be inside a call that uses the
    // connection; the root goes last, since the connection was opened from it.
    _sender.Stop(kStopLimit);
    _connection.reset();
    _root.reset();
}

void HttpFetcher::OpenInternet(Win::ErrorHolder& err) {
    ProxyRoute route = ProxyRouteOf(ProxySetting());
    _root = Platform::InternetRoot::Open(kUserAgent, route.access, route.proxyName);
    if (!_root) {
        Win::RaiseFixedError(err, kInternetFailed);
        return;
    }
    _extraHeaders = route.extraHeaders;
}

void HttpFetcher::Connect(std::string_view netLocation, std::string_view scheme, std::size_t hostIndex,
                          Win::ErrorHolder& err) {
    // An index stands for one host and port, so the URL is not even parsed for its location here;
    // the credentials in use are those the connection was opened with.
    if (_connection && _hostIndex == hostIndex)
        return;
    // The old index is cleared before connecting and the new one set only after success, so a
    // failed attempt is never taken for a current connection.
    Disconnect();
    NetLocation location = ParseNetLocation(netLocation);
    std::uint16_t port = location.port.empty() ? SchemePort(scheme) : PortNumber(location.port);
    // User and password fall back separately: a URL naming only a user is sent with that user and
    // the channel's password.
    std::string_view user = location.user.empty() ? std::string_view(_channelUser) : location.user;
    std::string_view password =
        location.password.empty() ? std::string_view(_channelPassword) : location.password;
    _connection = Platform::InternetConnection::Open(_root, location.host, port, user, password, _connections);
    if (!_connection) {
        Win::RaiseFixedError(err, kConnectFailed);
        return;
    }
    _hostIndex = hostIndex;
}

void HttpFetcher::Disconnect() {
    _connection.reset();
    _hostIndex.reset();
}

Platform::HttpRequest HttpFetcher::OpenRequest(std::string_view url, std::size_t hostIndex,
                                               Win::ErrorHolder& err) {
    Platform::HttpRequest request = StartRequest(url, hostIndex, err);
    if (!err)
        AwaitResponse(request, err);
    return request;
}

Platform::HttpRequest HttpFetcher::StartRequest(std::string_view url, std::size_t hostIndex,
                                                Win::ErrorHolder& err) {
    UrlParts parts = ParseUrl(url);
    Connect(parts.netLocation, parts.scheme, hostIndex, err);
    if (err)
        return {};
    Platform::RequestSecurity security = Win::EqualNoCase(parts.scheme, "https")
                                             ? Platform::RequestSecurity::eSecure
                                             : Platform::RequestSecurity::ePlain;
    Platform::HttpRequest request = Platform::HttpRequest::Open(
        _connection, "GET", RequestTarget(parts), "HTTP/1.1", {"text/*", "image/*", "*/*"}, security);
    if (!request) {
        Win::RaiseFixedError(err, kSendFailed);
        return {};
    }
    // The proxy headers must be added before Start puts the request on its way.
    if (!_extraHeaders.empty())
        request.AddHeaders(_extraHeaders);
    // With the request thread nothing is sent yet; the request waits for AwaitResponse.
    if (_calls == CallThread::eCallersThread && !request.Transfer()->Start()) {
        Win::RaiseFixedError(err, kSendFailed);
        return {};
    }
    return request;
}

void HttpFetcher::AwaitResponse(Platform::HttpRequest& request, Win::ErrorHolder& err) {
    switch (Send(request)) {
        case SendResult::eDone:
            return;
        case SendResult::eFailed:
            request.Close();
            Win::RaiseFixedError(err, kSendFailed);
            return;
        case SendResult::eTimedOut:
            request.Close();
            _sender.Recover(_timeLimit);
            Win::RaiseFixedError(err, kTimedOut);
            return;
    }
}

// "TimeOut" is read while the request is on its way to the request thread.
SendResult HttpFetcher::Send(const Platform::HttpRequest& request) {
    if (_calls == CallThread::eCallersThread) {
        _timeLimit = NetworkTimeLimit();
        return ResultOf(request.Transfer()->Send(_timeLimit));
    }
    // The lambda also stores the limit it gives, so that Receive waits by the same value.
    auto timeLimit = [this] { return _timeLimit = NetworkTimeLimit(); };
    return _sender.SendRequest(request, timeLimit);
}

SendResult HttpFetcher::Receive(const Platform::HttpRequest& request, std::size_t& read) {
    if (_calls == CallThread::eCallersThread)
        return ResultOf(request.Transfer()->Read(_received.data(), _received.size(), read, _timeLimit));
    return _sender.ReadData(request, _received.data(), _received.size(), read, _timeLimit);
}

std::optional<std::uint32_t> HttpFetcher::QueryStatus(const Platform::HttpRequest& request) const {
    std::optional<std::uint32_t> status = request.StatusCode();
    if (status == 0u)
        return std::nullopt;
    return status;
}

std::string HttpFetcher::QueryHeader(const Platform::HttpRequest& request, ResponseHeader which) const {
    return request.HeaderValue(HeaderName(which)).value_or("");
}

std::optional<std::uint32_t> HttpFetcher::QueryNumber(const Platform::HttpRequest& request,
                                                      ResponseHeader which) const {
    std::optional<std::uint32_t> number = request.HeaderNumber(HeaderName(which));
    // An announced length of 0 is therefore treated like a missing one.
    if (number == 0u)
        return std::nullopt;
    return number;
}

bool HttpFetcher::AbortRequested() const {
    return _abortFlag.load() == 1;
}

// The body grows step by step as if each step were one network read; the
// request thread is asked for more only when the bytes it gave are used up.
void HttpFetcher::ReadBody(const Platform::HttpRequest& request, BodyProgress& progress,
                           std::uint32_t expectedLength, const BodyLimit& limit, ResponseBody& body,
                           Win::ErrorHolder& err) {
    body.Release();
    // Judging the announced length first spares the transfer of a body that would be refused
    // anyway.
    if (!limit.Allows(expectedLength)) {
        limit.Raise(err);
        return;
    }
    // held counts the bytes in _received and taken those already moved to body. A receive of 10000
    // bytes gives steps of 4095, 4095 and 1810; then both are equal and the network is asked
    // again.
    std::size_t held = 0;
    std::size_t taken = 0;
    while (true) {
        if (taken == held) {
            taken = 0;
            held = ReceiveMore(request, err);
            // No bytes without an error is the normal end. After a failed receive body keeps what
            // it has, unlike after an abort or a passed limit.
            if (err || held == 0)
                return;
        }
        std::size_t step = std::min(kReadSize, held - taken);
        GrowBody(body, _received.data() + taken, step, limit, err);
        if (err)
            return;
        taken += step;
        progress.Bytes(body.Size(), expectedLength);
        // Tested after every step, so an abort asked for while progress is told takes effect at
        // once. One asked for during a receive waits until that call returns and one more step is
        // added.
        if (AbortRequested()) {
            body.Release();
            Win::RaiseFixedError(err, kAbortedByUser);
            return;
        }
    }
}

// Failure gives 0 as the end of the body does, so the caller must look at err to tell them apart.
std::size_t HttpFetcher::ReceiveMore(const Platform::HttpRequest& request, Win::ErrorHolder& err) {
    std::size_t read = 0;
    SendResult result = Receive(request, read);
    if (result == SendResult::eFailed) {
        Win::RaiseFixedError(err, kReadFailed);
        return 0;
    }
    if (result == SendResult::eTimedOut) {
        _sender.Recover(_timeLimit);
        Win::RaiseFixedError(err, kTimedOut);
        return 0;
    }
    return read;
}
