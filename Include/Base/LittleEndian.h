#pragma once
// The one little-endian encoding of the project: unsigned numbers of 2, 4
// or 8 bytes, low byte first, written into a buffer or appended to a
// string, and read back from a buffer or at an offset of a string.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Win {

// Writes the low size bytes of value to at[0..size).
inline void PutLittleEndian(unsigned char* at, std::uint64_t value, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i)
        at[i] = static_cast<unsigned char>(value >> (8 * i));
}

// The number whose size bytes are at[0..size).
inline std::uint64_t GetLittleEndian(const unsigned char* at, std::size_t size) {
    std::uint64_t value = 0;
    for (std::size_t i = size; i-- > 0;)
        value = (value << 8) | at[i];
    return value;
}

inline void AppendShort(std::string& bytes, std::uint16_t value) {
    unsigned char encoded[2];
    PutLittleEndian(encoded, value, sizeof encoded);
    bytes.append(reinterpret_cast<const char*>(encoded), sizeof encoded);
}

inline void AppendLong(std::string& bytes, std::uint32_t value) {
    unsigned char encoded[4];
    PutLittleEndian(encoded, value, sizeof encoded);
    bytes.append(reinterpret_cast<const char*>(encoded), sizeof encoded);
}

// The number whose 4 bytes start at bytes[at]; the caller makes sure they exist.
inline std::uint32_t LongAt(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint32_t>(
        GetLittleEndian(reinterpret_cast<const unsigned char*>(bytes.data() + at), 4));
}

}  // namespace Win
