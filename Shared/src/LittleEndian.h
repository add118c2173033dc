#pragma once
// The store's encodings built in memory, so that a record or a vector is
// written or read with one file call instead of one per field.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Appends value as 4 bytes, low byte first.
inline void AppendLong(std::string& bytes, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
}

inline void AppendShort(std::string& bytes, std::uint16_t value) {
    bytes.push_back(static_cast<char>(value & 0xFF));
    bytes.push_back(static_cast<char>(value >> 8));
}

// A narrow string: its length with the zero as a long, its bytes, a zero.
inline void AppendNarrow(std::string& bytes, std::string_view text) {
    AppendLong(bytes, static_cast<std::uint32_t>(text.size() + 1));
    bytes.append(text);
    bytes.push_back('\0');
}

// The number whose 4 bytes start at bytes[at]; the caller makes sure they exist.
inline std::uint32_t LongAt(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}
