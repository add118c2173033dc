/*
 * Keeps the list of channel identifiers in memory and mirrors it in two registry values. Load
 * replaces the list, Reconcile fits it to the channels that exist, and the editing methods
 * rearrange it; these touch memory only, so a change outlasts the process only after Save.
 * Reconcile builds its result aside and swaps it in last.
 */
#include "Shared/src/Store/ChannelOrder.h"

#include <algorithm>

#include "Base/LittleEndian.h"
#include "WinLib2/Registry.h"

namespace {
constexpr const char16_t* kOrderCount = u"Order Count";
constexpr const char16_t* kOrderData = u"Order Data";
// No user keeps this many channels; a larger count is damage and must not
// decide the size of the buffer the value is read into.
constexpr std::uint32_t kLargestOrder = 1u << 20;
}  // namespace

void ChannelOrder::Load() {
    _ids.Clear();
    Win::SimpleKey key;
    std::uint32_t count = 0;
    if (!key.Open(Win::Registry::kLocalMachine, Win::kKivKey) || !key.QueryNumber(kOrderCount, count) ||
        count == 0 || count > kLargestOrder) {
        return;
    }
    // A count of 3 asks for exactly 12 bytes; a stored value of another size fails the query and
    // leaves the order empty.
    std::string bytes(4 * static_cast<std::size_t>(count), '\0');
    if (!key.QueryBytes(kOrderData, bytes.data(), bytes.size()))
        return;
    Win::ErrorHolder err;
    // With room for count entries made here, the appends below need no further memory, so their
    // err is not looked at.
    _ids.MakeRoom(count, err);
    if (err)
        return;
    for (std::size_t i = 0; i < count; ++i)
        _ids.Append(Win::LongAt(bytes, 4 * i), err);
}

void ChannelOrder::Save() const {
    Win::SimpleKey key;
    if (key.Create(Win::Registry::kLocalMachine, Win::kKivKey) == Win::KeyCreation::eFailed)
        return;
    key.SetNumber(kOrderCount, static_cast<std::uint32_t>(_ids.Size()));
    // Old data may stay behind a count of 0; Load stops at that count and does not read it.
    if (_ids.Empty())
        return;
    std::string bytes;
    for (ChannelId id : _ids)
        Win::AppendLong(bytes, id);
    key.SetBytes(kOrderData, bytes.data(), bytes.size());
}

void ChannelOrder::Reconcile(const std::vector<ChannelId>& present, Win::ErrorHolder& err) {
    // With the order {5, 7, 9} and present {9, 4, 5, 4}, seen marks 5 and 9, added becomes {4},
    // and the result is {5, 9, 4}.
    std::vector<bool> seen(_ids.Size(), false);
    std::vector<ChannelId> added;
    for (ChannelId id : present) {
        const ChannelId* at = std::find(_ids.begin(), _ids.end(), id);
        if (at != _ids.end())
            seen[at - _ids.begin()] = true;
        else if (std::find(added.begin(), added.end(), id) == added.end())
            added.push_back(id);
    }
    Win::Vector<ChannelId> kept;
    kept.MakeRoom(_ids.Size() + added.size(), err);
    if (err)
        return;
    for (std::size_t i = 0; i < _ids.Size(); ++i)
        if (seen[i])
            kept.Append(_ids[i], err);
    for (ChannelId id : added)
        kept.Append(id, err);
    _ids.Swap(kept);
}

void ChannelOrder::Append(ChannelId id, Win::ErrorHolder& err) {
    _ids.Append(id, err);
}

void ChannelOrder::Remove(std::size_t pos) {
    _ids.Remove(pos);
}

void ChannelOrder::MoveUp(std::size_t pos) {
    if (pos > 0)
        Swap(pos, pos - 1);
}

void ChannelOrder::MoveDown(std::size_t pos) {
    if (pos + 1 < _ids.Size())
        Swap(pos, pos + 1);
}

void ChannelOrder::Reverse() {
    std::reverse(_ids.begin(), _ids.end());
}

bool ChannelOrder::Precedes(ChannelId a, ChannelId b) const {
    // b is tested first, so a listed identifier does not precede itself.
    for (ChannelId id : _ids) {
        if (id == b)
            return false;
        if (id == a)
            return true;
    }
    return true;
}

void ChannelOrder::Swap(std::size_t i, std::size_t j) {
    std::swap(_ids[i], _ids[j]);
}
