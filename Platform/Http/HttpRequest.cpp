/*
 * Gives the caller a handle that forwards to a shared HttpTransfer and can be closed while a
 * worker is blocked in it. Open makes the transfer, headers are added before sending, and the
 * response getters stay empty until its headers are in. Apart from Close, the calls that use the
 * transfer assert that the handle is open.
 */
#include "Platform/Http/HttpRequest.h"

#include "Platform/Base/Assert.h"

namespace Platform {

HttpRequest HttpRequest::Open(std::shared_ptr<InternetConnection> connection, std::string_view verb,
                              std::string_view objectName, std::string_view version,
                              const std::vector<std::string>& acceptTypes, RequestSecurity security) {
    RequestTarget target{std::string(verb), std::string(objectName), std::string(version), acceptTypes,
                         security};
    HttpRequest request;
    request._transfer = HttpTransfer::Create(std::move(connection), target);
    return request;
}

HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
    // Moving a handle onto itself must not close its own transfer.
    if (this != &other) {
        Close();
        _transfer = std::move(other._transfer);
    }
    return *this;
}

void HttpRequest::Close() {
    if (!_transfer)
        return;
    // Dropping the pointer alone would not end a call in which a worker holds its own share, so
    // the interrupt comes first.
    _transfer->Interrupt();
    _transfer.reset();
}

bool HttpRequest::AddHeaders(std::string_view lines) {
    Assert(_transfer);
    while (!lines.empty()) {
        std::size_t end = lines.find("\r\n");
        // For "A: 1\r\nB: 2" end is 4, so "A: 1" is added and 6 characters go; then end is npos
        // and the whole rest, "B: 2", is the last line.
        if (!_transfer->AddHeader(lines.substr(0, end)))
            return false;
        lines.remove_prefix(end == std::string_view::npos ? lines.size() : end + 2);
    }
    return true;
}

std::optional<std::uint32_t> HttpRequest::StatusCode() const {
    Assert(_transfer);
    return _transfer->StatusCode();
}

std::optional<std::string> HttpRequest::HeaderValue(std::string_view name) const {
    Assert(_transfer);
    return _transfer->HeaderValue(name);
}

std::optional<std::uint32_t> HttpRequest::HeaderNumber(std::string_view name) const {
    Assert(_transfer);
    std::optional<std::string> value = _transfer->HeaderValue(name);
    if (!value)
        return std::nullopt;
    return ResponseHeaders::LeadingNumber(*value);
}

// The reference is to the handle's own pointer, which Close empties; a worker needs a copy to keep
// the transfer alive.
const std::shared_ptr<HttpTransfer>& HttpRequest::Transfer() const {
    Assert(_transfer);
    return _transfer;
}

}  // namespace Platform
