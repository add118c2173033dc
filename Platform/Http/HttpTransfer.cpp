#include "Platform/Http/HttpTransfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <new>
#include <thread>

#include "Base/AsciiText.h"

namespace Platform {
namespace {

// A blocked call looks at its interrupt at least this often, even when a
// wake-up is lost.
constexpr int kPollSliceMs = 1000;
constexpr std::chrono::milliseconds kLockSlice(20);
// The limit of a call that has none: it ends when the transfer does.
constexpr std::chrono::milliseconds kNoLimit = std::chrono::milliseconds::max();
// The most body bytes the library hands over at once: a page or picture of
// usual size arrives in one or two pieces.
constexpr long kBodyPieceSize = 64 * 1024;
// The body bytes kept before the transfer pauses until they are taken: a
// response that arrives in a few pieces is then complete after one perform.
constexpr std::size_t kMostUnreadBody = 1024 * 1024;

CURL* Easy(void* easy) {
    return static_cast<CURL*>(easy);
}
CURLM* Multi(const InternetConnection& connection) {
    return static_cast<CURLM*>(connection.Multi());
}

// A host that could change the meaning of the URL built around it is refused.
bool IsPlainHost(std::string_view host) {
    if (host.empty())
        return false;
    for (char c : host) {
        unsigned char byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F || std::strchr("/?#@[]\\:", c))
            return false;
    }
    return true;
}

// The URL the HTTP library is given. Spaces, which no request line can
// carry, are escaped; any other byte the library refuses fails the request.
std::string RequestUrl(const InternetConnection& connection, const RequestTarget& target) {
    std::string url = target.security == RequestSecurity::eSecure ? "https://" : "http://";
    url += connection.Host();
    if (connection.Port() != 0)
        url += ":" + Win::DecimalText(connection.Port());
    if (target.objectName.empty() || target.objectName.front() != '/')
        url += '/';
    for (char c : target.objectName)
        url += c == ' ' ? std::string("%20") : std::string(1, c);
    return url;
}

bool IsAcceptedUrl(const std::string& url) {
    if (url.find('\0') != std::string::npos)
        return false;
    CURLU* parsed = curl_url();
    if (!parsed)
        return false;
    bool accepted = curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_PATH_AS_IS) == CURLUE_OK;
    curl_url_cleanup(parsed);
    return accepted;
}

std::string AcceptLine(const std::vector<std::string>& types) {
    std::string line = "Accept:";
    for (std::size_t i = 0; i < types.size(); ++i)
        line += (i == 0 ? " " : ", ") + types[i];
    return line;
}

bool Append(curl_slist*& list, const std::string& line) {
    curl_slist* grown = curl_slist_append(list, line.c_str());
    if (!grown)
        return false;
    list = grown;
    return true;
}

std::chrono::steady_clock::time_point Deadline(std::chrono::milliseconds limit) {
    auto now = std::chrono::steady_clock::now();
    if (limit >= std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::steady_clock::time_point::max() - now))
        return std::chrono::steady_clock::time_point::max();
    return now + limit;
}

}  // namespace

HttpTransfer::HttpTransfer(std::shared_ptr<InternetConnection> connection)
    : _connection(std::move(connection)) {}

std::shared_ptr<HttpTransfer> HttpTransfer::Create(std::shared_ptr<InternetConnection> connection,
                                                   const RequestTarget& target) {
    if (!connection || !IsPlainHost(connection->Host()))
        return nullptr;
    std::shared_ptr<HttpTransfer> transfer(new (std::nothrow) HttpTransfer(std::move(connection)));
    if (!transfer || !transfer->Configure(target))
        return nullptr;
    return transfer;
}

bool HttpTransfer::Configure(const RequestTarget& target) {
    std::string url = RequestUrl(*_connection, target);
    if (!IsAcceptedUrl(url))
        return false;
    _easy = curl_easy_init();
    if (!_easy || !Append(_siteHeaders, AcceptLine(target.acceptTypes)))
        return false;
    CURL* easy = Easy(_easy);
    const InternetRoot& root = _connection->Root();
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, root.UserAgent().c_str());
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION,
                     target.version == "HTTP/1.0" ? CURL_HTTP_VERSION_1_0 : CURL_HTTP_VERSION_1_1);
    if (target.verb != "GET")
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, target.verb.c_str());
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!root.CaFile().empty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, root.CaFile().c_str());
    if (!root.Proxy().empty()) {
        curl_easy_setopt(easy, CURLOPT_PROXY, root.Proxy().c_str());
        curl_easy_setopt(easy, CURLOPT_NOPROXY, "");
    }
    curl_easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    curl_easy_setopt(easy, CURLOPT_HEADEROPT, CURLHEADER_SEPARATE);
    if (!_connection->User().empty())
        curl_easy_setopt(easy, CURLOPT_USERNAME, _connection->User().c_str());
    if (!_connection->Password().empty())
        curl_easy_setopt(easy, CURLOPT_PASSWORD, _connection->Password().c_str());
    _credentials = !_connection->User().empty() || !_connection->Password().empty();
    if (_credentials)  // sent only when the site asks for them
        curl_easy_setopt(easy, CURLOPT_HTTPAUTH, CURLAUTH_BASIC | CURLAUTH_DIGEST);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpTransfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpTransfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, kBodyPieceSize);
    return true;
}

// Every transfer has a handle of its own, never one an earlier request used:
// libcurl 7.88 keeps a pointer to the last header of a handle's previous
// response after freeing it, and reads through it when the next response
// on that handle starts with a folded (continuation) line. On a new handle
// such a line fails the transfer as a bad response. The network connection
// is kept by the multi handle either way.
HttpTransfer::~HttpTransfer() {
    if (_added) {
        std::lock_guard<std::mutex> drive(_connection->DriveLock());
        curl_multi_remove_handle(Multi(*_connection), Easy(_easy));
    }
    if (_easy)
        curl_easy_cleanup(Easy(_easy));
    curl_slist_free_all(_siteHeaders);
    curl_slist_free_all(_proxyHeaders);
}

bool HttpTransfer::AddHeader(std::string_view line) {
    if (line.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
        return false;
    if (line.empty())
        return true;
    bool forProxy = line.size() >= 6 && Win::EqualNoCase(line.substr(0, 6), "Proxy-");
    return Append(forProxy ? _proxyHeaders : _siteHeaders, std::string(line));
}

bool HttpTransfer::Send() {
    return Send(kNoLimit) == CallOutcome::eDone;
}

bool HttpTransfer::Read(char* buffer, std::size_t wanted, std::size_t& read) {
    return Read(buffer, wanted, read, kNoLimit) == CallOutcome::eDone;
}

CallOutcome HttpTransfer::Send(std::chrono::milliseconds limit) {
    Clock::time_point deadline = Deadline(limit);
    std::unique_lock<std::mutex> drive(_connection->DriveLock(), std::defer_lock);
    if (!TakeDrive(drive) || !Add())
        return CallOutcome::eFailed;
    return Drive(Goal::eResponse, deadline);
}

bool HttpTransfer::Start() {
    std::unique_lock<std::mutex> drive(_connection->DriveLock(), std::defer_lock);
    if (!TakeDrive(drive) || !Add())
        return false;
    int running = 0;
    if (curl_multi_perform(Multi(*_connection), &running) != CURLM_OK)
        Finish(CURLE_FAILED_INIT);
    TakeMessages();
    return true;
}

// Joins the connection's transfers, once; under the drive lock.
bool HttpTransfer::Add() {
    if (_added)
        return true;
    curl_easy_setopt(Easy(_easy), CURLOPT_HTTPHEADER, _siteHeaders);
    curl_easy_setopt(Easy(_easy), CURLOPT_PROXYHEADER, _proxyHeaders);
    if (curl_multi_add_handle(Multi(*_connection), Easy(_easy)) != CURLM_OK)
        return false;
    _added = true;
    return true;
}

CallOutcome HttpTransfer::Read(char* buffer, std::size_t wanted, std::size_t& read,
                               std::chrono::milliseconds limit) {
    Clock::time_point deadline = Deadline(limit);
    read = 0;
    std::unique_lock<std::mutex> drive(_connection->DriveLock(), std::defer_lock);
    if (!TakeDrive(drive) || !_added)
        return CallOutcome::eFailed;
    if (!HasUnreadBody() && !_done) {
        Resume();
        CallOutcome outcome = Drive(Goal::eBody, deadline);
        if (outcome != CallOutcome::eDone)
            return outcome;
    }
    return TakeBody(buffer, wanted, read) ? CallOutcome::eDone : CallOutcome::eFailed;
}

// With a resolver of its own thread, the library waits for the network
// only in the poll, which the limit bounds.
bool HttpTransfer::CallsEndInTime() {
    const curl_version_info_data* version = curl_version_info(CURLVERSION_NOW);
    return version && (version->features & CURL_VERSION_ASYNCHDNS) != 0;
}

std::optional<bool> HttpTransfer::ReadWithoutWaiting(char* buffer, std::size_t wanted, std::size_t& read) {
    read = 0;
    if (_interrupted)
        return false;
    std::unique_lock<std::mutex> drive(_connection->DriveLock(), std::try_to_lock);
    if (!drive.owns_lock() || !_added || (!HasUnreadBody() && !_done))
        return std::nullopt;
    return TakeBody(buffer, wanted, read);
}

// Hands out buffered body bytes; past the end, the transfer's result. Under the drive lock.
bool HttpTransfer::TakeBody(char* buffer, std::size_t wanted, std::size_t& read) {
    if (HasUnreadBody()) {
        read = std::min(wanted, _body.size() - _bodyTaken);
        std::memcpy(buffer, _body.data() + _bodyTaken, read);
        _bodyTaken += read;
        return true;
    }
    return _result == CURLE_OK;
}

void HttpTransfer::Interrupt() {
    _interrupted = true;
    _connection->WakeUp();
}

std::optional<std::uint32_t> HttpTransfer::StatusCode() const {
    std::lock_guard<std::mutex> guard(_responseLock);
    if (!_ready)
        return std::nullopt;
    return static_cast<std::uint32_t>(_status);
}

std::optional<std::string> HttpTransfer::HeaderValue(std::string_view name) const {
    std::lock_guard<std::mutex> guard(_responseLock);
    if (!_ready)
        return std::nullopt;
    return _headers.Value(name);
}

// Waits for the drive lock, as long as this transfer is not interrupted.
// Another request of the connection holds it only when its worker was
// abandoned, so the wait rarely happens and may poll.
bool HttpTransfer::TakeDrive(std::unique_lock<std::mutex>& drive) {
    while (!_interrupted) {
        if (drive.try_lock())
            return true;
        std::this_thread::sleep_for(kLockSlice);
    }
    return false;
}

CallOutcome HttpTransfer::Drive(Goal goal, Clock::time_point deadline) {
    CURLM* multi = Multi(*_connection);
    while (true) {
        if (_interrupted)
            return CallOutcome::eFailed;
        if (Reached(goal))
            return CallOutcome::eDone;
        if (_done)
            return CallOutcome::eFailed;
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            Finish(CURLE_FAILED_INIT);
            continue;
        }
        TakeMessages();
        if (Reached(goal) || _done)
            continue;
        if (Clock::now() >= deadline)
            return CallOutcome::eTimedOut;
        if (curl_multi_poll(multi, nullptr, 0, PollTime(deadline), nullptr) != CURLM_OK)
            Finish(CURLE_FAILED_INIT);
    }
}

// A poll slice, or less when the deadline comes first.
int HttpTransfer::PollTime(Clock::time_point deadline) {
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<decltype(left)>(left, 0, kPollSliceMs));
}

bool HttpTransfer::Reached(Goal goal) const {
    if (goal == Goal::eBody)
        return HasUnreadBody() || _done;
    std::lock_guard<std::mutex> guard(_responseLock);
    return _ready;
}

// Hands each finished transfer of the multi handle its result: one of
// another request of this connection may end while this one drives.
void HttpTransfer::TakeMessages() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(*_connection), &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        char* owner = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
        if (owner)
            reinterpret_cast<HttpTransfer*>(owner)->Finish(message->data.result);
    }
}

void HttpTransfer::Finish(int result) {
    _done = true;
    _result = result;
    if (result == CURLE_OK)
        MarkResponseReady();
}

void HttpTransfer::Resume() {
    if (!_paused)
        return;
    _paused = false;
    curl_easy_pause(Easy(_easy), CURLPAUSE_CONT);
}

void HttpTransfer::MarkResponseReady() {
    std::lock_guard<std::mutex> guard(_responseLock);
    if (_headers.Complete())
        _ready = true;
}

void HttpTransfer::TakeHeaderLine(std::string_view line) {
    std::lock_guard<std::mutex> guard(_responseLock);
    bool wasComplete = _headers.Complete();
    _headers.AddLine(line);
    if (!_headers.Complete()) {
        _ready = false;
        return;
    }
    if (wasComplete)
        return;
    curl_easy_getinfo(Easy(_easy), CURLINFO_RESPONSE_CODE, &_status);
    // A challenge that the library answers with the credentials is followed
    // by the real response; anything else final ends the wait.
    _ready = _status >= 200 && !(_status == 401 && _credentials);
}

std::size_t HttpTransfer::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
    static_cast<HttpTransfer*>(self)->TakeHeaderLine(std::string_view(data, size * count));
    return size * count;
}

std::size_t HttpTransfer::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
    HttpTransfer* transfer = static_cast<HttpTransfer*>(self);
    if (transfer->_body.size() - transfer->_bodyTaken >= kMostUnreadBody) {
        transfer->_paused = true;
        return CURL_WRITEFUNC_PAUSE;
    }
    transfer->KeepBody(std::string_view(data, size * count));
    transfer->MarkResponseReady();
    return size * count;
}

// The bytes taken already are let go of first.
void HttpTransfer::KeepBody(std::string_view bytes) {
    _body.erase(0, _bodyTaken);
    _bodyTaken = 0;
    _body.append(bytes);
}

}  // namespace Platform
