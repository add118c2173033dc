#include "Platform/Http/HttpRequest.h"

#include "Platform/CodePage/CodePage.h"
#include "WinLib2/Assert.h"

namespace Platform {

HttpRequest HttpRequest::Open(std::shared_ptr<InternetConnection> connection, std::u16string_view verb,
                              std::u16string_view objectName, std::u16string_view version,
                              const std::vector<std::u16string>& acceptTypes, RequestSecurity security) {
    RequestTarget target;
    target.verb = WideToAnsi(verb);
    target.objectName = WideToAnsi(objectName);
    target.version = WideToAnsi(version);
    for (const std::u16string& type : acceptTypes)
        target.acceptTypes.push_back(WideToAnsi(type));
    target.security = security;
    HttpRequest request;
    request._transfer = HttpTransfer::Create(std::move(connection), target);
    return request;
}

HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
    if (this != &other) {
        Close();
        _transfer = std::move(other._transfer);
    }
    return *this;
}

void HttpRequest::Close() {
    if (!_transfer)
        return;
    _transfer->Interrupt();
    _transfer.reset();
}

bool HttpRequest::AddHeaders(std::u16string_view lines) {
    Assert(_transfer);
    std::string text = WideToAnsi(lines);
    std::string_view rest(text);
    while (!rest.empty()) {
        std::size_t end = rest.find("\r\n");
        std::string_view line = rest.substr(0, end);
        if (!_transfer->AddHeader(line))
            return false;
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 2);
    }
    return true;
}

std::optional<std::uint32_t> HttpRequest::StatusCode() const {
    Assert(_transfer);
    return _transfer->StatusCode();
}

std::optional<std::u16string> HttpRequest::HeaderText(std::string_view name) const {
    Assert(_transfer);
    std::optional<std::string> value = _transfer->HeaderValue(name);
    if (!value)
        return std::nullopt;
    return AnsiToWide(*value);
}

std::optional<std::uint32_t> HttpRequest::HeaderNumber(std::string_view name) const {
    Assert(_transfer);
    std::optional<std::string> value = _transfer->HeaderValue(name);
    if (!value)
        return std::nullopt;
    return ResponseHeaders::LeadingNumber(*value);
}

const std::shared_ptr<HttpTransfer>& HttpRequest::Transfer() const {
    Assert(_transfer);
    return _transfer;
}

}  // namespace Platform
