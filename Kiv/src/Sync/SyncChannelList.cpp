/*
 * Collects the channels a synchronization is to run and sorts them by the user's order. Both
 * collecting functions go through AppendChannels and differ only in the test they hand it. They
 * append to the list without clearing or sorting it, so SortIntoOrder is a separate step
 * afterwards.
 */
#include "Kiv/src/Sync/SyncChannelList.h"

#include <random>
#include <utility>

#include "Shared/src/Store/ChannelEnumerator.h"
#include "Shared/src/Channel/ExpireInfo.h"
#include "Shared/src/Store/KivDb.h"

namespace {

// Both ends are included. Each thread has its own engine, so no lock is needed.
std::size_t RandomBetween(std::size_t first, std::size_t last) {
    thread_local std::minstd_rand engine{std::random_device{}()};
    return std::uniform_int_distribution<std::size_t>(first, last)(engine);
}

// Sorts [first, end). The precedence test need not be a strict order
// (channels missing from the order precede each other), so the partition
// only ever relies on the pivot ending in its own place.
void QuickSort(const ChannelOrder& order, Win::Vector<ChannelId>& list, std::size_t first, std::size_t end) {
    while (end - first > 1) {
        std::swap(list[RandomBetween(first, end - 1)], list[end - 1]);
        ChannelId pivot = list[end - 1];
        // Entries before store precede the pivot. The pivot waits at the end and is then swapped
        // to store.
        std::size_t store = first;
        for (std::size_t i = first; i + 1 < end; ++i) {
            if (order.Precedes(list[i], pivot))
                std::swap(list[i], list[store++]);
        }
        std::swap(list[store], list[end - 1]);
        // Recursion takes the smaller part and the loop the larger, which keeps the depth
        // logarithmic. With 10 entries and the pivot at 2, the parts have 2 and 7: the first is
        // recursed into, and the loop goes on with [3, 10). The pivot is left out of both, so the
        // range shrinks each time.
        if (store - first < end - store - 1) {
            QuickSort(order, list, first, store);
            first = store + 1;
        } else {
            QuickSort(order, list, store + 1, end);
            end = store;
        }
    }
}

template <class Take>
void AppendChannels(KivDb& db, Win::Vector<ChannelId>& list, Take take, Win::ErrorHolder& err) {
    for (ChannelEnumerator channels(db.DataFolder()); !channels.AtEnd(); channels.Next()) {
        if (!take(channels.Settings()))
            continue;
        list.Append(channels.Id(), err);
        if (err)
            return;
    }
}

}  // namespace

// A channel without a valid last synchronization is due at once, before its expiry rule is
// consulted.
bool IsDue(const ChannelInfo& channel, const SystemTime& now) {
    const SystemTime& last = channel.LastSync();
    return !last.IsValid() || IsExpired(channel.Expires(), now, last);
}

void AppendDueChannels(KivDb& db, Win::Vector<ChannelId>& list, Win::ErrorHolder& err) {
    // Taken once, so that a long enumeration judges every channel by the same moment.
    SystemTime now = SystemTime::Now();
    AppendChannels(
        db, list, [&now](const ChannelInfo& channel) { return IsDue(channel, now); }, err);
}

void AppendAllChannels(KivDb& db, Win::Vector<ChannelId>& list, Win::ErrorHolder& err) {
    AppendChannels(
        db, list, [](const ChannelInfo&) { return true; }, err);
}

void SortIntoOrder(const ChannelOrder& order, Win::Vector<ChannelId>& list) {
    QuickSort(order, list, 0, list.Size());
}
