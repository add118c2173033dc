#pragma once
// The connection targets of a crawl: (host, port) entries in the order they
// were first met. An entry's index identifies its target for the life of
// the table. Host texts live in the pool given at construction, which must
// outlive the table. Not thread-safe.

#include <cstdint>
#include <string_view>

#include "Base/Exception.h"
#include "Kiv/src/Crawler/UrlPool.h"
#include "Templates/Vector.h"

class HostTable {
public:
    struct Entry {
        const char* host;  // pooled
        std::uint16_t port;
    };

    explicit HostTable(UrlPool& pool) : _pool(pool) {}
    HostTable(const HostTable&) = delete;
    HostTable& operator=(const HostTable&) = delete;

    // The index of (host, port), hosts compared ignoring case and ports
    // exactly; appended when absent. On failure err holds the allocation
    // error and the table is unchanged.
    std::uint32_t IndexOf(std::string_view host, std::uint16_t port, Win::ErrorHolder& err);

    std::size_t Size() const { return _entries.Size(); }
    const Entry& operator[](std::uint32_t index) const { return _entries[index]; }

private:
    UrlPool& _pool;
    Win::Vector<Entry> _entries;
};
