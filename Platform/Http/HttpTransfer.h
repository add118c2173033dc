#pragma once
// One HTTP request and its response, performed by the HTTP library on its
// connection's multi handle. Send performs until the response headers are
// in, Read until body bytes are buffered; between calls nothing happens, and
// the transfer is paused while a megabyte of buffered bytes has not been
// taken. Redirects
// are never followed. Shared by the request handle and by a worker in a
// blocking call, so that nothing it uses is freed under that call. Send and
// Read are called by one thread at a time; Interrupt and the queries by any.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Http/InternetConnection.h"
#include "Platform/Http/ResponseHeaders.h"

struct curl_slist;

namespace Platform {

enum class RequestSecurity { ePlain, eSecure };

// How a call with a time limit ended.
enum class CallOutcome { eDone, eFailed, eTimedOut };

// What is asked for: the request line and the accepted types.
struct RequestTarget {
    std::string verb;        // e.g. "GET"
    std::string objectName;  // path, parameters and query as written
    std::string version;     // "HTTP/1.1" or "HTTP/1.0"
    std::vector<std::string> acceptTypes;
    RequestSecurity security = RequestSecurity::ePlain;
};

class HttpTransfer {
public:
    // Null when the HTTP library cannot make the transfer or rejects the
    // connection's host or the object name.
    static std::shared_ptr<HttpTransfer> Create(std::shared_ptr<InternetConnection> connection,
                                                const RequestTarget& target);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // Adds one "Name: value" line to the request, before Send only. Lines
    // for the proxy (Proxy-...) go to the proxy alone, never to the site.
    // False for a line with a line break or a zero byte in it.
    bool AddHeader(std::string_view line);
    // Sends the request and waits until the response headers are in. False
    // when the request fails first or the transfer is interrupted.
    bool Send();
    // Takes up to wanted body bytes, waiting when none are buffered; read is
    // 0 at the end of the body. False (read 0) when the transfer failed or
    // was interrupted; bytes that arrived before a failure are handed out first.
    bool Read(char* buffer, std::size_t wanted, std::size_t& read);
    // Read, when it can answer without waiting for the network: body bytes
    // are buffered, or the body has ended, failed or was interrupted.
    // Nothing (read 0) when Read would have to wait. Never blocks; any thread.
    std::optional<bool> ReadWithoutWaiting(char* buffer, std::size_t wanted, std::size_t& read);
    // Puts the request on its way without waiting for the network: sent as
    // far as the connection takes it at once, the response is waited for by
    // a later Send. False when the request cannot be started.
    bool Start();
    // Send and Read within limit, performed on the caller's thread: eTimedOut
    // when the response headers or body bytes are not in by then. The
    // transfer is left as it is then; closing it ends it.
    CallOutcome Send(std::chrono::milliseconds limit);
    CallOutcome Read(char* buffer, std::size_t wanted, std::size_t& read, std::chrono::milliseconds limit);
    // Whether every call returns by its limit: the library never blocks on
    // the network, not even to resolve a host name. Otherwise only a thread
    // that may be given up on can make the calls in time.
    static bool CallsEndInTime();
    // Ends a blocked Send or Read, and every later one, with failure.
    void Interrupt();

    // The status code of the response, once its headers are in.
    std::optional<std::uint32_t> StatusCode() const;
    // The first response header called name (any case), once the headers are in.
    std::optional<std::string> HeaderValue(std::string_view name) const;

private:
    enum class Goal { eResponse, eBody };

    explicit HttpTransfer(std::shared_ptr<InternetConnection> connection);
    bool Configure(const RequestTarget& target);
    using Clock = std::chrono::steady_clock;

    bool TakeDrive(std::unique_lock<std::mutex>& drive);
    bool Add();
    CallOutcome Drive(Goal goal, Clock::time_point deadline);
    static int PollTime(Clock::time_point deadline);
    bool Reached(Goal goal) const;
    void TakeMessages();
    void Finish(int result);
    void Resume();
    bool HasUnreadBody() const { return _bodyTaken < _body.size(); }
    bool TakeBody(char* buffer, std::size_t wanted, std::size_t& read);
    void KeepBody(std::string_view bytes);
    void MarkResponseReady();
    void TakeHeaderLine(std::string_view line);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);

    std::shared_ptr<InternetConnection> _connection;
    void* _easy = nullptr;  // CURL*
    curl_slist* _siteHeaders = nullptr;
    curl_slist* _proxyHeaders = nullptr;
    bool _credentials = false;
    std::atomic<bool> _interrupted{false};

    // Touched only under the connection's drive lock.
    bool _added = false;
    bool _paused = false;
    bool _done = false;
    int _result = 0;  // CURLcode once done
    std::string _body;
    std::size_t _bodyTaken = 0;

    // What the queries read, under _responseLock.
    mutable std::mutex _responseLock;
    ResponseHeaders _headers;
    long _status = 0;
    bool _ready = false;
};

}  // namespace Platform
