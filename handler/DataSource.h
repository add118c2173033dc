#pragma once
// What a protocol object's Read drains: the bytes of one answer, read from
// the start to the end and never again. A source is owned by its protocol
// object and used by one thread at a time.

#include <cstddef>

#include "Com/Types.h"

class DataSource {
public:
    virtual ~DataSource() = default;
    // Copies up to capacity bytes into buffer and sets *count. S_OK when at
    // least one byte was copied; S_FALSE with *count 0 at the end; E_FAIL
    // when the bytes cannot be had.
    virtual HRESULT Read(void* buffer, ULONG capacity, ULONG* count) = 0;
    // The answer's total size in bytes.
    virtual ULONG Size() const = 0;
};

// The Read of a source over bytes in memory: copies the next bytes from
// position on and moves position past them.
HRESULT ReadFromMemory(const void* bytes, std::size_t size, std::size_t& position, void* buffer,
                       ULONG capacity, ULONG* count);
