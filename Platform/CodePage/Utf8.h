#pragma once
// Strict UTF-8 <-> UTF-16 conversion: malformed input gives no result.

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

std::optional<std::u16string> Utf8ToUtf16(std::string_view text);
std::optional<std::string> Utf16ToUtf8(std::u16string_view text);

}  // namespace Platform
