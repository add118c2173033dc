#pragma once
// Conversions between UTF-16 and the system's 8-bit ("ANSI") code page,
// which here is the C library's locale charset. A text that the conversion
// rejects gives an empty text.

#include <string>
#include <string_view>

namespace Platform {

std::u16string AnsiToWide(std::string_view text);
std::string WideToAnsi(std::u16string_view text);
// Lower-case form of one UTF-16 unit by the wide-character rule.
char16_t WideToLower(char16_t unit);
// Whether a and b are equal with letter case ignored by the wide-character rule.
bool WideEqualNoCase(std::u16string_view a, std::u16string_view b);

}  // namespace Platform
