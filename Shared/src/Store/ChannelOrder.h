#pragma once
// The user's order of channels: channel identifiers kept in the registry
// values "Order Count" and "Order Data" under Software\Brindle\Kiv.
// Not thread-safe by itself: every reader and writer holds Lock() while it
// uses the order (Kiv's interface and synchronization threads share it).

#include <cstddef>
#include <mutex>
#include <vector>

#include "Base/Exception.h"
#include "Shared/src/Channel/ChannelId.h"
#include "Templates/Vector.h"

class ChannelOrder {
public:
    ChannelOrder() = default;
    ChannelOrder(const ChannelOrder&) = delete;
    ChannelOrder& operator=(const ChannelOrder&) = delete;

    std::mutex& Lock() { return _lock; }

    std::size_t Size() const { return _ids.Size(); }
    ChannelId operator[](std::size_t pos) const { return _ids[pos]; }

    // Replaces the order by the registry's. A missing key or value, a wrong
    // type or a size other than 4 bytes per identifier gives an empty order.
    void Load();
    // Writes the order to the registry; failures are ignored.
    void Save() const;
    // Keeps the entries of the present channels in their order, then appends
    // the present ones it lacked in the order given. On failure err holds
    // "Vector: out of memory" and the order is unchanged.
    void Reconcile(const std::vector<ChannelId>& present, Win::ErrorHolder& err);

    // On failure err holds "Vector: out of memory"; the order is unchanged.
    void Append(ChannelId id, Win::ErrorHolder& err);
    // pos must be less than Size().
    void Remove(std::size_t pos);
    // Swaps the entry with the previous one; position 0 stays.
    void MoveUp(std::size_t pos);
    // Swaps the entry with the next one; the last position stays.
    void MoveDown(std::size_t pos);
    void Reverse();
    // Whether a comes before b: no as soon as b is met first, otherwise yes
    // (also when neither is in the order). An identifier does not precede
    // itself.
    bool Precedes(ChannelId a, ChannelId b) const;

private:
    void Swap(std::size_t i, std::size_t j);

    Win::Vector<ChannelId> _ids;
    std::mutex _lock;
};
