/*
 * Checks which defaults a new profile takes from the time it is given, and how positions in a
 * ProfileList shift as profiles are appended, searched by name and removed. The second test works
 * on one list throughout, so each expected index rests on the steps before it.
 */
#include <gtest/gtest.h>

#include "Kiv/src/AutoSync/ProfileList.h"
#include "LocalDates.h"

namespace {

TEST(AutoSyncProfile, ANewProfileRunsWeeklyOnTodayFromNow) {
    Platform::DateTime now = test::Local(2004, 3, 5, 7, 5, 9);
    // 5 March 2004 was a Friday; the expected WeekdayBit(5) and the text Fri both go with this 5.
    now.dayOfWeek = 5;
    const AutoSyncProfile profile = NewAutoSyncProfile(now);
    EXPECT_EQ(profile.name, u"");
    EXPECT_EQ(profile.recurrence.kind, RecurrenceKind::eWeekly);
    EXPECT_EQ(test::DateText(profile.recurrence.start), "5.3.2004 7:05:09.000 Fri");
    EXPECT_EQ(profile.recurrence.every, 1);
    EXPECT_EQ(profile.recurrence.weekdays, WeekdayBit(5));
    EXPECT_EQ(profile.connection, ConnectionSetting{});
    EXPECT_TRUE(profile.channels.empty());

    const AutoSyncProfile today = NewAutoSyncProfile();
    EXPECT_EQ(today.recurrence.start.milliseconds, 0);
    EXPECT_EQ(today.recurrence.weekdays, WeekdayBit(today.recurrence.start.dayOfWeek));
}

TEST(ProfileList, NamesAreFoundWithExactCase) {
    ProfileList list;
    AutoSyncProfile news;
    news.name = u"News";
    EXPECT_EQ(AppendProfile(list, news), 0u);
    news.name = u"news";
    EXPECT_EQ(AppendProfile(list, news), 1u);
    news.name = u"News";
    EXPECT_EQ(AppendProfile(list, news), 2u);

    EXPECT_EQ(FindProfile(list, u"news"), 1u);
    EXPECT_EQ(FindProfile(list, u"News"), 0u);
    EXPECT_EQ(FindProfile(list, u"NEWS"), kNoProfile);
    EXPECT_EQ(FindProfile(list, u"New"), kNoProfile);
    // The last argument is a position to leave out: News stands at 0 and 2, so leaving out 0 gives
    // 2.
    EXPECT_EQ(FindProfileElsewhere(list, u"News", 0), 2u);
    EXPECT_EQ(FindProfileElsewhere(list, u"news", 1), kNoProfile);

    EXPECT_EQ(RemoveProfileAt(list, 1).name, u"news");
    ASSERT_EQ(list.size(), 2u);
    // Removing position 1 moved the second News from 2 down to 1.
    EXPECT_EQ(FindProfileElsewhere(list, u"News", 0), 1u);
}

}  // namespace
