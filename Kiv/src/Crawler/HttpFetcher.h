#pragma once
// The HTTP side of one channel's crawl: the Internet root with the proxy and
// its authorization, the connection to the current host (kept while the
// URLs stay on the same host index), and the request sender that performs
// the blocking calls within "TimeOut". Texts are 8-bit. Owned by the
// crawler (or by one of its fetches ahead) and used on one thread only.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Base/Exception.h"
#include "Kiv/src/Crawler/BodyLimit.h"
#include "Kiv/src/Crawler/BodyProgress.h"
#include "Kiv/src/Crawler/CrawlErrors.h"
#include "Kiv/src/Crawler/RequestSender.h"
#include "Kiv/src/Crawler/ResponseBody.h"
#include "Platform/Http/HttpRequest.h"
#include "Platform/Http/InternetConnection.h"
#include "Platform/Http/InternetRoot.h"

// The user agent every request names.
inline constexpr const char* kUserAgent = "Mozilla/2.0 (compatible; MSIE 3.02; Windows CE; PPC; 240x320)";

enum class ResponseHeader { eContentType, eDate, eLocation, eContentLength };

// Where a fetcher's blocking calls run: on its request sender's thread,
// which the caller gives up on after "TimeOut", or on the caller's own
// thread, each call ending by "TimeOut" itself. The caller's thread saves
// two thread hand-overs per call; it is used only where the HTTP library's
// calls end in time (see Platform::HttpTransfer::CallsEndInTime), else the
// request sender's thread is.
enum class CallThread { eRequestThread, eCallersThread };

class HttpFetcher {
public:
    // channelUser and channelPassword: the channel's credentials, used where
    // a URL names none. abortFlag: the crawl's (1 asks to stop); must
    // remain live while the fetcher is.
    HttpFetcher(std::string_view channelUser, std::string_view channelPassword,
                const std::atomic<std::int32_t>& abortFlag, CallThread calls = CallThread::eRequestThread);
    // A fetcher of requests under way together, up to connections of them
    // on a network connection each; its calls run on the caller's thread,
    // where the HTTP library's calls end in time (else it has one
    // connection and the request thread).
    HttpFetcher(std::string_view channelUser, std::string_view channelPassword,
                const std::atomic<std::int32_t>& abortFlag, std::size_t connections);
    // Stops the request sender (2000 ms), then closes the connection and the root.
    ~HttpFetcher();
    HttpFetcher(const HttpFetcher&) = delete;
    HttpFetcher& operator=(const HttpFetcher&) = delete;

    // Once per crawl, before the first fetch: opens the root with "Proxy".
    // On failure err holds "Failed to initialize Internet sub-system.".
    void OpenInternet(Win::ErrorHolder& err);
    // Opens a GET for url on the connection of hostIndex (the crawl's host
    // table), connecting when it is not the current one, and sends it.
    // "TimeOut" is read here, once for the whole fetch of url. The
    // fragment is never sent. On failure err holds "Failed to connect to
    // remote host.", "Failed to send request to remote host." or "The
    // operation timed out." and the handle is empty.
    Platform::HttpRequest OpenRequest(std::string_view url, std::size_t hostIndex, Win::ErrorHolder& err);
    // OpenRequest in two steps: StartRequest opens the request and, when the
    // calls run on the caller's thread, puts it on its way without waiting
    // (err: "Failed to connect to remote host." or "Failed to send request
    // to remote host."); AwaitResponse then sends it and waits for the
    // response headers within "TimeOut", emptying the handle on failure.
    // Requests started together move while any of them is waited for.
    Platform::HttpRequest StartRequest(std::string_view url, std::size_t hostIndex, Win::ErrorHolder& err);
    void AwaitResponse(Platform::HttpRequest& request, Win::ErrorHolder& err);
    // Lets go of the connection to the current host, and so of its network
    // connection once no request uses it.
    void Disconnect();

    // The status code, when it is usable (not 0).
    std::optional<std::uint32_t> QueryStatus(const Platform::HttpRequest& request) const;
    // The header's text as received; empty when absent.
    std::string QueryHeader(const Platform::HttpRequest& request, ResponseHeader which) const;
    // The header's number, when it is known (not 0).
    std::optional<std::uint32_t> QueryNumber(const Platform::HttpRequest& request,
                                             ResponseHeader which) const;

    // Reads the whole body into body, telling progress after each read of
    // at most 4095 bytes.
    // expectedLength: the announced length, 0 when unknown. A body that
    // announces more than limit allows fails before anything is read, one
    // that grows past it as soon as it does; either is read no further
    // (closing the request then ends the transfer). On failure err holds
    // "Failed to read data from the Internet." or "The operation timed
    // out." and body what arrived before; or, after an abort or when body
    // cannot grow, "Synchronization has been aborted by user", or the
    // limit's error, and body is empty.
    void ReadBody(const Platform::HttpRequest& request, BodyProgress& progress, std::uint32_t expectedLength,
                  const BodyLimit& limit, ResponseBody& body, Win::ErrorHolder& err);

private:
    void Connect(std::string_view netLocation, std::string_view scheme, std::size_t hostIndex,
                 Win::ErrorHolder& err);
    bool AbortRequested() const;
    SendResult Send(const Platform::HttpRequest& request);
    SendResult Receive(const Platform::HttpRequest& request, std::size_t& read);
    // The next body bytes from the network into _received; 0 at the end of
    // the body or on failure (err as for ReadBody).
    std::size_t ReceiveMore(const Platform::HttpRequest& request, Win::ErrorHolder& err);

    std::string _channelUser;
    std::string _channelPassword;
    const std::atomic<std::int32_t>& _abortFlag;
    std::shared_ptr<const Platform::InternetRoot> _root;
    std::string _extraHeaders;
    std::shared_ptr<Platform::InternetConnection> _connection;
    std::optional<std::size_t> _hostIndex;
    CallThread _calls;
    std::size_t _connections = 1;  // to a host at once
    RequestSender _sender;
    std::chrono::milliseconds _timeLimit{0};  // "TimeOut" of the URL being fetched
    std::vector<char> _received;              // body bytes taken from the network, not yet used
};
