#pragma once
// Blocks of 32-bit little-endian numbers, for writing and reading the store's
// vectors in one file call instead of one per entry.

#include <cstddef>
#include <cstdint>
#include <string>

// Appends value as 4 bytes, low byte first.
inline void AppendLong(std::string& bytes, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// The number whose 4 bytes start at bytes[at]; the caller makes sure they exist.
inline std::uint32_t LongAt(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}
