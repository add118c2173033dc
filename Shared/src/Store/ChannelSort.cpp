/*
 * Sorts a channel order by copying it into items that carry the sort keys, sorting those, and
 * writing the identifiers back. The keys come from the catalogue entries, matched by identifier,
 * and ages are worked out once against a single now, so comparisons stay consistent during the
 * sort. The order itself is touched only after sorting is done.
 */
#include "Shared/src/Store/ChannelSort.h"

#include <cstdint>
#include <limits>
#include <map>
#include <random>

#include "Templates/Vector.h"
#include "WinLib2/Text.h"

namespace {

struct SortItem {
    ChannelId id;
    std::u16string name;
    std::uint32_t size;
    std::uint64_t ageSeconds;
};

std::uint64_t AgeSeconds(const SystemTime& lastSync, const SystemTime& now) {
    constexpr std::uint64_t kOldest = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t then = 0, current = 0;
    if (!lastSync.IsValid() || !lastSync.ToFileTime(then) || !now.ToFileTime(current) || then > current)
        return kOldest;
    // File times count units of 100 nanoseconds, so 25,000,000 units become 2 seconds; the
    // fraction is dropped.
    return (current - then) / 10 / 1000 / 1000;
}

// A strict comparison: items with equal keys are not before each other in either direction.
bool Before(const SortItem& a, const SortItem& b, ChannelSortKey key) {
    switch (key) {
        case ChannelSortKey::eName:
            return Win::CompareNoCase(a.name, b.name) < 0;
        case ChannelSortKey::eSize:
            return a.size < b.size;
        case ChannelSortKey::eAge:
            return a.ageSeconds < b.ageSeconds;
    }
    return false;
}

void QuickSort(std::vector<SortItem>& items, std::size_t first, std::size_t count, ChannelSortKey key,
               std::minstd_rand& random) {
    while (count > 1) {
        std::size_t pivot = first + random() % count;
        std::swap(items[pivot], items[first + count - 1]);
        // The pivot waits in the last slot, which the loop never swaps, so this reference keeps
        // naming the same value. Sizes 3, 1, 2 with pivot 2 become 1, 3, 2 in the loop, then 1, 2,
        // 3 by the final swap.
        const SortItem& value = items[first + count - 1];
        std::size_t store = first;
        for (std::size_t i = first; i + 1 < first + count; ++i)
            if (Before(items[i], value, key))
                std::swap(items[i], items[store++]);
        std::swap(items[store], items[first + count - 1]);
        std::size_t left = store - first;
        // The left part is sorted by recursion, the right part by the next round; the pivot at
        // store is already in its final place.
        QuickSort(items, first, left, key, random);
        first = store + 1;
        count -= left + 1;
    }
}

}  // namespace

void SortChannelOrder(ChannelOrder& order, const std::vector<CatalogueEntry>& entries, ChannelSortKey key,
                      const SystemTime& now, Win::ErrorHolder& err) {
    // Points into entries without copying; when an identifier occurs twice, the later entry wins.
    std::map<ChannelId, const CatalogueEntry*> byId;
    for (const CatalogueEntry& entry : entries)
        byId[entry.id] = &entry;
    std::vector<SortItem> items;
    for (std::size_t pos = 0; pos < order.Size(); ++pos) {
        auto found = byId.find(order[pos]);
        if (found == byId.end()) {
            items.push_back({order[pos], u"", 0, std::numeric_limits<std::uint64_t>::max()});
            continue;
        }
        const ChannelInfo& settings = found->second->settings;
        items.push_back(
            {order[pos], settings.Name(), found->second->dataSize, AgeSeconds(settings.LastSync(), now)});
    }
    static std::minstd_rand random(std::random_device{}());
    QuickSort(items, 0, items.size(), key, random);

    // The order keeps its capacity while emptied, so appending the same
    // number of entries again cannot fail.
    while (order.Size() > 0)
        order.Remove(order.Size() - 1);
    for (const SortItem& item : items)
        order.Append(item.id, err);
}
