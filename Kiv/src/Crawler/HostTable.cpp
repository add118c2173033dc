/*
 * Finds a target by linear search and gives a new one the next index, so earlier indexes stay
 * valid.
 */
#include "Kiv/src/Crawler/HostTable.h"

#include "WinLib2/Text.h"

std::uint32_t HostTable::IndexOf(std::string_view host, std::uint16_t port, Win::ErrorHolder& err) {
    for (std::uint32_t i = 0; i < _entries.Size(); ++i) {
        if (_entries[i].port == port && Win::EqualNoCase(_entries[i].host, host))
            return i;
    }
    // Room comes first, so pooling is the last step that can fail.
    _entries.MakeRoom(1, err);
    const char* pooled = err ? nullptr : _pool.Add(host, err);
    if (err)
        return 0;
    _entries.Append(Entry{pooled, port}, err);
    return static_cast<std::uint32_t>(_entries.Size() - 1);
}
