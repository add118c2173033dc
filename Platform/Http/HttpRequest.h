#pragma once
// The handle of one open HTTP request, owned by its caller. Closing it
// (Close or destruction) interrupts a blocked call on the request and lets
// go of the transfer; a worker still inside a call keeps the transfer alive
// until it returns. Texts are 8-bit as they go on the wire. Move-only; used
// by one thread, while a worker performs the blocking calls on Transfer().

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Http/HttpTransfer.h"
#include "Platform/Http/InternetConnection.h"

namespace Platform {

class HttpRequest {
public:
    HttpRequest() = default;
    // An empty handle when the request cannot be made (see HttpTransfer::Create).
    static HttpRequest Open(std::shared_ptr<InternetConnection> connection, std::string_view verb,
                            std::string_view objectName, std::string_view version,
                            const std::vector<std::string>& acceptTypes, RequestSecurity security);
    ~HttpRequest() { Close(); }
    HttpRequest(HttpRequest&& other) noexcept = default;
    HttpRequest& operator=(HttpRequest&& other) noexcept;

    explicit operator bool() const { return _transfer != nullptr; }
    void Close();

    // Adds header lines, each ending with CR LF (the last may lack it).
    // False when a line is refused; the lines before it stay added.
    bool AddHeaders(std::string_view lines);

    // The response's status code, once its headers are in.
    std::optional<std::uint32_t> StatusCode() const;
    // The first response header called name (any case), once the headers are in.
    std::optional<std::string> HeaderValue(std::string_view name) const;
    // Its leading decimal number, saturating at the largest 32-bit value.
    std::optional<std::uint32_t> HeaderNumber(std::string_view name) const;

    // For the worker that performs Send and Read; the handle must be open.
    const std::shared_ptr<HttpTransfer>& Transfer() const;

private:
    std::shared_ptr<HttpTransfer> _transfer;
};

}  // namespace Platform
