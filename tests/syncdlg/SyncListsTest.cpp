// The lists the synchronization commands build: due channels judged at one
// local time, the run after ActiveSync, the chooser's three choices, a
// schedule profile's channels, and the channel order they run in.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Kiv/src/SyncDialogs/SyncLists.h"
#include "Platform/Time/FileTime.h"
#include "Shared/src/Store/ChannelOrder.h"
#include "Shared/src/Store/KivDb.h"
#include "crawler/CrawlFixture.h"

namespace test {
namespace {

// Tuesday 2026-12-22 10:00 local time.
const SystemTime kNow(Platform::DateTime{2026, 12, 2, 22, 10, 0, 0, 0}, TimeValidity::eValid);

SystemTime MinutesBefore(const SystemTime& time, std::uint64_t minutes) {
    std::uint64_t fileTime = 0;
    time.ToFileTime(fileTime);
    Platform::DateTime then;
    Platform::FileTimeToSystemTime(fileTime - minutes * Platform::kFileTimeUnitsPerMinute, then);
    return SystemTime(then, TimeValidity::eValid);
}

ExpireInfo Never() {
    return ExpireInfo();
}
ExpireInfo AfterActiveSync() {
    ExpireInfo rule;
    rule.SetActiveSync();
    return rule;
}
ExpireInfo Every(std::uint64_t minutes) {
    ExpireInfo rule;
    rule.SetInterval(minutes);
    return rule;
}

class SyncLists : public CrawlTest {
protected:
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

    static std::vector<ChannelId> Sorted(const Win::Vector<ChannelId>& list) {
        std::vector<ChannelId> ids(list.begin(), list.end());
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

// Each channel with whether it is due at kNow and whether the run after
// ActiveSync takes it.
TEST_F(SyncLists, DueAndAfterActiveSyncAreJudgedAtTheGivenTime) {
    struct Case {
        ExpireInfo rule;
        SystemTime lastSync;
        bool due;
        bool afterActiveSync;
    };
    const Case cases[] = {
        {Never(), SystemTime(), true, true},                       // never synchronized
        {Never(), MinutesBefore(kNow, 100000), false, false},      // a rule that never expires
        {AfterActiveSync(), SystemTime(), true, true},             // never synchronized
        {AfterActiveSync(), MinutesBefore(kNow, 1), false, true},  // taken after ActiveSync only
        {Every(60), MinutesBefore(kNow, 61), true, true},          // expired
        {Every(60), MinutesBefore(kNow, 59), false, false},        // not yet
    };
    std::vector<ChannelId> due, afterActiveSync;
    for (const Case& c : cases) {
        ChannelId id = Channel(c.rule, c.lastSync);
        if (c.due)
            due.push_back(id);
        if (c.afterActiveSync)
            afterActiveSync.push_back(id);
    }
    Win::Vector<ChannelId> dueList, afterList;
    Win::ErrorHolder err;
    ListDueChannels(*_db, kNow, dueList, err);
    ListAfterActiveSync(*_db, kNow, afterList, err);
    ASSERT_FALSE(err);
    EXPECT_EQ(Sorted(dueList), due);
    EXPECT_EQ(Sorted(afterList), afterActiveSync);
}

TEST_F(SyncLists, TheChoicesListDueCheckedOrAllChannels) {
    ChannelId fresh = Channel(Every(60), MinutesBefore(kNow, 5));
    ChannelId stale = Channel(Every(60), MinutesBefore(kNow, 500));
    ChannelId never = Channel(Never(), SystemTime());
    const std::vector<ChannelId> checked{never, fresh};
    struct Case {
        ChannelChoice choice;
        std::vector<ChannelId> listed;
    };
    const Case cases[] = {{ChannelChoice::eDue, {stale, never}},
                          {ChannelChoice::eChecked, {never, fresh}},
                          {ChannelChoice::eAll, {fresh, stale, never}}};
    for (const Case& c : cases) {
        Win::Vector<ChannelId> list;
        Win::ErrorHolder err;
        ListChosenChannels(*_db, c.choice, checked, kNow, list, err);
        ASSERT_FALSE(err);
        std::vector<ChannelId> listed(list.begin(), list.end());
        std::vector<ChannelId> expected = c.listed;
        // The store's channels come in the file system's order; checked ones in the rows' order.
        if (c.choice != ChannelChoice::eChecked) {
            std::sort(listed.begin(), listed.end());
            std::sort(expected.begin(), expected.end());
        }
        EXPECT_EQ(listed, expected) << "choice " << static_cast<int>(c.choice);
    }
}

// Checked rows are run in the channel order, not in the order checked; a
// profile's channels that no row carries are gone and left out.
TEST_F(SyncLists, ListsRunInTheChannelOrder) {
    ChannelOrder& order = _db->Order();
    Win::ErrorHolder err;
    {
        std::lock_guard<std::mutex> guard(order.Lock());
        for (ChannelId id : {5u, 2u, 8u, 3u})
            order.Append(id, err);
    }
    Win::Vector<ChannelId> checked;
    ListChosenChannels(*_db, ChannelChoice::eChecked, {3, 5, 8}, kNow, checked, err);
    EXPECT_EQ(InChannelOrder(order, checked), (std::vector<ChannelId>{5, 8, 3}));

    Win::Vector<ChannelId> profile;
    ListProfileChannels({8, 7, 2}, {5, 2, 8, 3}, profile, err);
    ASSERT_FALSE(err);
    EXPECT_EQ(std::vector<ChannelId>(profile.begin(), profile.end()), (std::vector<ChannelId>{8, 2}));
    EXPECT_EQ(InChannelOrder(order, profile), (std::vector<ChannelId>{2, 8}));
}

}  // namespace
}  // namespace test
