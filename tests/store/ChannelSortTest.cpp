/*
 * Sorts one small catalogue by name, size and age and compares the resulting identifier sequences.
 * Entry and At build the catalogue with fixed times, and now is passed in, so the result does not
 * depend on the clock. Ids flattens an order to a string of digits for short comparisons.
 */
#include <gtest/gtest.h>

#include "Shared/src/Store/ChannelSort.h"
#include "TestSupport.h"

namespace {

SystemTime At(std::uint16_t day, std::uint16_t hour) {
    Platform::DateTime fields{};
    fields.year = 2026, fields.month = 12, fields.day = day, fields.hour = hour;
    return SystemTime(fields, TimeValidity::eValid);
}

CatalogueEntry Entry(ChannelId id, const char16_t* name, std::uint32_t size, SystemTime lastSync) {
    CatalogueEntry entry;
    entry.id = id;
    entry.settings.SetName(name);
    entry.settings.SetLastSync(lastSync);
    entry.dataSize = size;
    return entry;
}

// Works for identifiers 0 to 9, which become one digit each.
std::string Ids(const ChannelOrder& order) {
    std::string ids;
    for (std::size_t pos = 0; pos < order.Size(); ++pos)
        ids += static_cast<char>('0' + order[pos]);
    return ids;
}

TEST(ChannelSort, SortsByNameSizeAndAgeWithTheNeverSynchronizedOldest) {
    test::TempFolder folder;
    test::UseRegistryIn(folder);
    const std::vector<CatalogueEntry> entries = {
        Entry(1, u"beta", 300, At(20, 10)), Entry(2, u"Alpha", 100, SystemTime()),
        Entry(3, u"gamma", 200, At(21, 9)), Entry(4, u"delta", 400, At(23, 9)) /* in the future */};
    const SystemTime now = At(22, 12);
    const struct {
        ChannelSortKey key;
        const char* ids;
    } cases[] = {{ChannelSortKey::eName, "2143"}, {ChannelSortKey::eSize, "2314"}};
    for (const auto& c : cases) {
        // A fresh order for each key, filled as 4321, which matches neither expected result.
        ChannelOrder order;
        Win::ErrorHolder err;
        for (ChannelId id : {4u, 3u, 2u, 1u})
            order.Append(id, err);
        SortChannelOrder(order, entries, c.key, now, err);
        ASSERT_FALSE(err);
        EXPECT_EQ(Ids(order), c.ids);
    }
    ChannelOrder order;
    Win::ErrorHolder err;
    for (ChannelId id : {4u, 2u, 1u, 3u})
        order.Append(id, err);
    SortChannelOrder(order, entries, ChannelSortKey::eAge, now, err);
    std::string ids = Ids(order);
    // Seen from noon on the 22nd, channel 3 is 27 hours old and channel 1 is 50, so the younger
    // comes first. Channel 2 has no time and channel 4 has one in the future; both must come last,
    // in either order.
    EXPECT_EQ(ids.substr(0, 2), "31");
    EXPECT_TRUE(ids.substr(2) == "24" || ids.substr(2) == "42") << ids;
}

}  // namespace
