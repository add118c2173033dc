/*
 * Checks how a synchronization run chooses its channels and in what order it takes them. The first
 * test creates channels with various expiry rules and last synchronization times and compares
 * those found due with those expected. The others fill the user's channel order and a separate
 * list, then check how the list is rearranged by that order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "Kiv/src/Sync/SyncChannelList.h"
#include "Platform/Time/FileTime.h"
#include "SyncFixture.h"

namespace {

// The subtraction is done in file time units, where minutes need no care for hours, days or
// months.
SystemTime MinutesAgo(std::uint64_t minutes) {
    std::uint64_t now = 0;
    SystemTime::Now().ToFileTime(now);
    Platform::DateTime then;
    Platform::FileTimeToSystemTime(now - minutes * Platform::kFileTimeUnitsPerMinute, then);
    return SystemTime(then, TimeValidity::eValid);
}

class ChannelList : public test::SyncTest {
protected:
    // A default SystemTime as lastSync stands for a channel never synchronized.
    ChannelId Channel(const ExpireInfo& rule, const SystemTime& lastSync) {
        ChannelInfo info;
        info.SetName(u"c");
        info.SetUrl(u"http://127.0.0.1/");
        info.SetExpires(rule);
        info.SetLastSync(lastSync);
        Win::ErrorHolder err;
        ChannelId id = _db->CreateChannel(info, err);
        EXPECT_FALSE(err);
        return id;
    }

    static ExpireInfo Interval(std::uint64_t minutes) {
        ExpireInfo rule;
        rule.SetInterval(minutes);
        return rule;
    }

    static std::vector<ChannelId> Sorted(Win::Vector<ChannelId>& list) {
        std::vector<ChannelId> ids(list.begin(), list.end());
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

// An interval of 60 minutes is due after 120 but not after 10. Channels with no rule or with
// active sync are due only while never synchronized, however long ago the last time was.
TEST_F(ChannelList, DueChannelsAreTheNeverSynchronizedAndTheExpiredOnes) {
    ExpireInfo never, activeSync;
    activeSync.SetActiveSync();
    ChannelId neverSynchronized = Channel(never, SystemTime());
    ChannelId expired = Channel(Interval(60), MinutesAgo(120));
    Channel(Interval(60), MinutesAgo(10));
    Channel(never, MinutesAgo(100000));
    ChannelId activeSyncNever = Channel(activeSync, SystemTime());
    Channel(activeSync, MinutesAgo(100000));

    Win::Vector<ChannelId> due;
    Win::ErrorHolder err;
    AppendDueChannels(*_db, due, err);
    ASSERT_FALSE(err);
    // The expected ids are listed in order of creation, so this relies on later channels getting
    // larger ids.
    EXPECT_EQ(Sorted(due), (std::vector<ChannelId>{neverSynchronized, expired, activeSyncNever}));

    Win::Vector<ChannelId> all;
    AppendAllChannels(*_db, all, err);
    EXPECT_EQ(all.Size(), 6u);
}

TEST_F(ChannelList, SortsIntoTheUsersOrder) {
    ChannelOrder& order = _db->Order();
    // The test takes the order's lock itself and keeps it through both the appends and the sort.
    std::lock_guard<std::mutex> guard(order.Lock());
    Win::ErrorHolder err;
    for (ChannelId id : {7u, 3u, 9u, 1u, 4u, 8u})
        order.Append(id, err);
    Win::Vector<ChannelId> list;
    for (ChannelId id : {1u, 9u, 8u, 7u, 4u})
        list.Append(id, err);
    ASSERT_FALSE(err);
    SortIntoOrder(order, list);
    // Channel 3 is in the order but not in the list, so it is passed over and not added.
    EXPECT_EQ(std::vector<ChannelId>(list.begin(), list.end()), (std::vector<ChannelId>{7, 9, 1, 4, 8}));
}

TEST_F(ChannelList, ChannelsOutsideTheOrderAreKeptWhateverTheirPlace) {
    ChannelOrder& order = _db->Order();
    std::lock_guard<std::mutex> guard(order.Lock());
    Win::ErrorHolder err;
    order.Append(5, err);
    order.Append(2, err);
    Win::Vector<ChannelId> list;
    for (ChannelId id : {11u, 2u, 12u, 5u, 13u, 14u, 15u})
        list.Append(id, err);
    SortIntoOrder(order, list);
    // Where the unordered channels land is left open; sorting the ids shows only that none was
    // lost or doubled.
    EXPECT_EQ(Sorted(list), (std::vector<ChannelId>{2, 5, 11, 12, 13, 14, 15}));
    auto five = std::find(list.begin(), list.end(), 5u);
    auto two = std::find(list.begin(), list.end(), 2u);
    // The list had 2 before 5, but the order has 5 first.
    EXPECT_LT(five, two);
}

}  // namespace
