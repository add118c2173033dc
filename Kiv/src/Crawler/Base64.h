#pragma once
// The standard Base64 encoding (RFC 4648, with "=" fill characters).
// Thread-safe.

#include <string>
#include <string_view>

std::string Base64Encode(std::string_view bytes);
