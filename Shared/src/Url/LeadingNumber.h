#pragma once
// The leading decimal number of a text, read the way the C library's atoi
// reads it (white space, an optional sign, then digits up to the first other
// character; no digits give 0), but without its undefined overflow: the
// value is taken modulo 2^32, so a 16-bit reader that keeps the low half
// gets the written number modulo 2^16. Thread-safe.

#include <cstdint>
#include <string_view>

std::uint32_t LeadingDecimal(std::string_view text);
std::uint32_t LeadingDecimal(std::u16string_view text);

// A port text as a 16-bit number: "8080" is 8080, "99999" wraps to 34463,
// "abc" and "" are 0.
inline std::uint16_t PortNumber(std::string_view text) {
    return static_cast<std::uint16_t>(LeadingDecimal(text));
}
inline std::uint16_t PortNumber(std::u16string_view text) {
    return static_cast<std::uint16_t>(LeadingDecimal(text));
}
