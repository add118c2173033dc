#pragma once
// The two text kinds: UTF-16 (std::u16string) for what the user sees, paths
// and registry values; 8-bit (std::string) in the system code page for URLs,
// page bytes, header values and the store's names.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// Conversions through the system code page; a rejected text gives "".
std::u16string ToWide(std::string_view text);
std::string ToNarrow(std::u16string_view text);

// Case-insensitive comparison: ASCII letters only for 8-bit texts, the
// platform's wide-character rule for UTF-16 texts.
bool EqualNoCase(std::string_view a, std::string_view b);
bool EqualNoCase(std::u16string_view a, std::u16string_view b);
// Negative, 0 or positive as a sorts before, with or after b, letter case
// ignored by the wide-character rule.
int CompareNoCase(std::u16string_view a, std::u16string_view b);
inline char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
std::string AsciiLowerCase(std::string_view text);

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

// Fills "%1", "%2", ... with the arguments in turn. The search for each
// placeholder goes on after the inserted text, so an argument that itself
// holds a placeholder is not expanded again.
std::u16string FillTemplate(std::u16string_view pattern, std::initializer_list<std::u16string_view> args);

// An ASCII literal as UTF-16.
std::u16string Widen(std::string_view ascii);
