/*
 * Hands out a block of memory piece by piece, with the caller keeping the position between calls.
 */
#include "handler/DataSource.h"

#include <algorithm>
#include <cstring>

HRESULT ReadFromMemory(const void* bytes, std::size_t size, std::size_t& position, void* buffer,
                       ULONG capacity, ULONG* count) {
    // With size 10, position 8 and capacity 4, 2 bytes are copied. position must not exceed size,
    // or the unsigned subtraction wraps.
    std::size_t copied = std::min<std::size_t>(capacity, size - position);
    *count = static_cast<ULONG>(copied);
    if (copied == 0)
        return S_FALSE;
    std::memcpy(buffer, static_cast<const char*>(bytes) + position, copied);
    position += copied;
    return S_OK;
}
