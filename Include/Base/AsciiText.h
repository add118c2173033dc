#pragma once
// Text helpers that need no code page: ASCII letter case, digits and
// ASCII literals as UTF-16. Thread-safe.

#include <cstdint>
#include <string>
#include <string_view>

namespace Win {

inline char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
std::string AsciiLowerCase(std::string_view text);
// Case-insensitive comparison of 8-bit texts: ASCII letters only.
bool EqualNoCase(std::string_view a, std::string_view b);

// The value of a hexadecimal digit (either letter case), or -1.
constexpr int HexDigitValue(char32_t c) {
    if (c >= '0' && c <= '9')
        return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<int>(c - 'A' + 10);
    return -1;
}

// Decimal text: no leading zeros, "-" first when negative, "0" for zero.
std::string DecimalText(std::int64_t value);
std::u16string DecimalTextW(std::int64_t value);

// An ASCII literal as UTF-16.
std::u16string Widen(std::string_view ascii);

}  // namespace Win
