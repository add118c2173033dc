#pragma once
// The MIME type of data whose handler reported none, found from its first
// bytes as browsers do (the signatures of the WHATWG sniffing rules for
// HTML, GIF, PNG and JPEG; then text or binary). Thread-safe.

#include <string>
#include <string_view>

// "text/html", "image/gif", "image/png", "image/jpeg", "text/plain" or
// "application/octet-stream".
std::string SniffedMimeType(std::string_view bytes);
