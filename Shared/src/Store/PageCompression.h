#pragma once
// Pages in the store are zlib streams (RFC 1950) made by compress at the
// default level. Each compressing thread keeps its own stream; safe on any
// thread.

#include <cstddef>
#include <cstdint>
#include <string>

#include "Base/Exception.h"

// The room a compressed page of length bytes may need.
inline std::size_t CompressionRoom(std::uint32_t length) {
    return static_cast<std::size_t>(length) + length / 1000 + 20;
}

// Compresses length bytes of page into out, which holds capacity bytes (at
// least CompressionRoom(length)); gives the compressed length. On failure
// err holds "Failed to compress data" and the result is 0.
std::size_t CompressPage(const void* page, std::uint32_t length, unsigned char* out, std::size_t capacity,
                         Win::ErrorHolder& err);

// Uncompresses stored into page, which must come out exactly dataSize bytes
// long. A size that stored cannot hold (beyond deflate's largest ratio), a
// zlib failure or another length gives "Failed to uncompress data"; page is
// then empty.
void UncompressPage(const std::string& stored, std::uint32_t dataSize, std::string& page,
                    Win::ErrorHolder& err);
