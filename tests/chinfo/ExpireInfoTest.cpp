/*
 * Checks how an expiry rule decides that a channel is due for a new sync. Small builders make a
 * rule of one kind, and IsExpired gets that rule, the current time and the last sync, in that
 * order, whereas the case tables list the last sync before the current time. The tests go from the
 * state of the rule itself, through the interval and weekday arithmetic, to last syncs that are no
 * real date and arguments that must end the process.
 */
#include <gtest/gtest.h>

#include "ChannelSupport.h"
#include "Platform/Base/Assert.h"
#include "Platform/MessageBox/MessageBox.h"
#include "Platform/Time/FileTime.h"
#include "Shared/src/Channel/ExpireInfo.h"

namespace {

using test::At;

// Indexes into a Week, which counts its days from Sunday as 0.
constexpr int kSun = 0, kMon = 1, kThu = 4;

// Clears the whole week first, so exactly one day is enabled. Hour and minute are narrowed to
// eight bits without a range check.
Week OnlyOn(int weekday, int hour, int minute) {
    Week week;
    week.fill(WeekEntry{0, 0, 0});
    week[weekday] = WeekEntry{1, static_cast<std::uint8_t>(hour), static_cast<std::uint8_t>(minute)};
    return week;
}

ExpireInfo WeekRule(const Week& week) {
    ExpireInfo rule;
    rule.SetWeek(week);
    return rule;
}

ExpireInfo IntervalRule(std::uint64_t minutes) {
    ExpireInfo rule;
    rule.SetInterval(minutes);
    return rule;
}

// Every change starts from a rule of another kind, so a value left behind by the earlier kind
// would show up in the comparison.
TEST(ExpireInfo, EachKindResetsThePartsItDoesNotUse) {
    const ExpireInfo unset;
    EXPECT_EQ(unset.Kind(), ExpireKind::eNever);
    EXPECT_EQ(unset.IntervalMinutes(), 0xFFFFFFFFFFFFFFFFu);
    for (const WeekEntry& entry : unset.Days())
        EXPECT_EQ(entry, (WeekEntry{0xFF, 0xFF, 0xFF}));

    ExpireInfo rule = IntervalRule(90);
    rule.SetWeek(OnlyOn(kMon, 8, 0));
    EXPECT_EQ(rule.Kind(), ExpireKind::eWeek);
    EXPECT_EQ(rule.IntervalMinutes(), ExpireInfo::kUnsetInterval);
    rule.SetInterval(30);
    // Compares the whole rule: the Monday entry set above must be gone, not just ignored because
    // the kind is now an interval.
    EXPECT_EQ(rule, ExpireInfo(ExpireKind::eInterval, 30, unset.Days()));
    rule.SetActiveSync();
    EXPECT_EQ(rule, ExpireInfo(ExpireKind::eActiveSync, ExpireInfo::kUnsetInterval, unset.Days()));
    rule.SetWeek(OnlyOn(kMon, 8, 0));
    rule.SetNever();
    EXPECT_EQ(rule, unset);
}

TEST(ExpireInfo, NeverAndActiveSyncNeverExpire) {
    ExpireInfo activeSync;
    activeSync.SetActiveSync();
    EXPECT_FALSE(IsExpired(ExpireInfo(), At(2030, 1, 1), At(2000, 1, 1)));
    EXPECT_FALSE(IsExpired(activeSync, At(2030, 1, 1), At(2000, 1, 1)));
}

// Seconds are dropped from both times before they are compared, and the difference must exceed the
// interval. From 10:00:59 to 11:30:00 counts as 90 minutes, which is not more than 90, while
// 11:31:00 makes 91 and expires. With interval 0 the rule expires as soon as the minute changes,
// even one second later. The unset interval holds from 1601 to 9999, and a last sync in the future
// counts as expired.
TEST(ExpireInfo, IntervalCountsWholeMinutes) {
    struct Case {
        std::uint64_t interval;
        SystemTime lastSync;
        SystemTime now;
        bool expired;
    } cases[] = {
        {90, At(2024, 5, 6, 10, 0, 59), At(2024, 5, 6, 11, 30, 0), false},
        {90, At(2024, 5, 6, 10, 0, 59), At(2024, 5, 6, 11, 31, 0), true},
        {90, At(2024, 5, 6, 10, 0, 59), At(2024, 5, 6, 11, 30, 59, 999), false},
        {0, At(2024, 5, 6, 10, 0, 0), At(2024, 5, 6, 10, 0, 59), false},
        {0, At(2024, 5, 6, 10, 0, 59), At(2024, 5, 6, 10, 1, 0), true},
        {1440, At(2023, 12, 31, 23, 59), At(2024, 1, 1, 23, 59), false},
        {1440, At(2023, 12, 31, 23, 59), At(2024, 2, 1, 0, 0), true},
        {ExpireInfo::kUnsetInterval, At(1601, 1, 1), At(9999, 12, 31), false},
        {60 * 24 * 365, At(2030, 1, 1), At(2024, 1, 1), true},  // last sync in the future
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsExpired(IntervalRule(c.interval), c.now, c.lastSync), c.expired)
            << c.interval << " " << c.lastSync.Fields().hour << ":" << c.lastSync.Fields().minute << " -> "
            << c.now.Fields().hour << ":" << c.now.Fields().minute;
}

// An enabled day strictly between the two dates expires the rule whatever its time. Today counts
// only once its minute has passed, so 08:00:59 is still too early for 08:00 and 08:01 is not. When
// both times fall on one day, the sync must also not be later than the set minute: 08:00:30 still
// expires at 08:01, 08:30 does not. The sync day is left out once today is another day, and a last
// sync on a later day does not expire, unlike with an interval.
TEST(ExpireInfo, WeekLooksAtTheDaysBetweenAndAtTodayAfterItsTime) {
    // 2024-05-06 is a Monday; 2023-12-31 a Sunday; 2024-02-29 a Thursday.
    struct Case {
        const char* what;
        Week week;
        SystemTime lastSync;
        SystemTime now;
        bool expired;
    } cases[] = {
        {"same Monday, after 08:00", OnlyOn(kMon, 8, 0), At(2024, 5, 6, 7, 0), At(2024, 5, 6, 8, 1), true},
        {"same Monday, at 08:00", OnlyOn(kMon, 8, 0), At(2024, 5, 6, 7, 0), At(2024, 5, 6, 8, 0, 59), false},
        {"synced after 08:00", OnlyOn(kMon, 8, 0), At(2024, 5, 6, 8, 30), At(2024, 5, 6, 23, 0), false},
        {"synced at 08:00", OnlyOn(kMon, 8, 0), At(2024, 5, 6, 8, 0, 30), At(2024, 5, 6, 8, 1), true},
        {"Monday between", OnlyOn(kMon, 8, 0), At(2024, 5, 5, 12, 0), At(2024, 5, 7, 6, 0), true},
        {"Monday is the sync day", OnlyOn(kMon, 8, 0), At(2024, 5, 6, 7, 0), At(2024, 5, 7, 9, 0), false},
        {"Monday is today, too early", OnlyOn(kMon, 8, 0), At(2024, 5, 5, 12, 0), At(2024, 5, 6, 7, 59),
         false},
        {"Monday is today, later", OnlyOn(kMon, 8, 0), At(2024, 5, 4, 12, 0), At(2024, 5, 6, 8, 1), true},
        {"last sync on a later day", OnlyOn(kMon, 8, 0), At(2024, 5, 14, 7, 0), At(2024, 5, 13, 9, 0), false},
        {"Sunday between across the year", OnlyOn(kSun, 10, 0), At(2023, 12, 30, 12, 0), At(2024, 1, 1, 9, 0),
         true},
        {"first Sunday of the year", OnlyOn(kSun, 10, 0), At(2024, 1, 1, 12, 0), At(2024, 1, 7, 10, 1), true},
        {"Sunday at new year's eve, early", OnlyOn(kSun, 10, 0), At(2023, 12, 30, 12, 0),
         At(2023, 12, 31, 9, 0), false},
        {"leap day between", OnlyOn(kThu, 9, 0), At(2024, 2, 28, 10, 0), At(2024, 3, 1, 8, 0), true},
        {"leap day is today", OnlyOn(kThu, 9, 0), At(2024, 2, 28, 10, 0), At(2024, 2, 29, 9, 1), true},
        {"no leap day in 2023", OnlyOn(kThu, 9, 0), At(2023, 2, 28, 10, 0), At(2023, 3, 1, 23, 0), false},
        {"across a month end", OnlyOn(kThu, 9, 0), At(2023, 2, 28, 10, 0), At(2023, 3, 2, 9, 1), true},
        {"years later", OnlyOn(kThu, 9, 0), At(1999, 1, 1), At(2024, 5, 6, 0, 0), true},
        {"years later, no day enabled", Week{}, At(1999, 1, 1), At(2024, 5, 6, 23, 59), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsExpired(WeekRule(c.week), c.now, c.lastSync), c.expired) << c.what;
}

// Walks 11712 days, from 1 December 1999 to 24 December 2031, so the weekday arithmetic meets
// every year change and eight leap days, that of 2000 among them.
TEST(ExpireInfo, WeekDayNumbersFollowTheCalendarOnEveryDay) {
    std::uint64_t start = 0;
    ASSERT_TRUE(Platform::SystemTimeToFileTime(At(1999, 12, 1).Fields(), start));
    for (int day = 0; day < 366 * 32; ++day) {
        Platform::DateTime today;
        ASSERT_TRUE(Platform::FileTimeToSystemTime(start + day * Platform::kFileTimeUnitsPerDay, today));
        Platform::DateTime yesterday;
        // On the first pass day - 1 is -1; the unsigned sum wraps around to 30 November 1999, as
        // intended.
        ASSERT_TRUE(
            Platform::FileTimeToSystemTime(start + (day - 1) * Platform::kFileTimeUnitsPerDay, yesterday));
        // Only two minutes lie between the times, 23:59 and 00:01, so no whole day is between them
        // and today's weekday alone decides.
        const SystemTime now = At(today.year, today.month, today.day, 0, 1);
        const SystemTime lastSync = At(yesterday.year, yesterday.month, yesterday.day, 23, 59);
        ASSERT_TRUE(IsExpired(WeekRule(OnlyOn(today.dayOfWeek, 0, 0)), now, lastSync))
            << today.year << "-" << today.month << "-" << today.day;
        // The remainder turns the day after Saturday, 6 + 1, into Sunday's 0.
        ASSERT_FALSE(IsExpired(WeekRule(OnlyOn((today.dayOfWeek + 1) % 7, 0, 0)), now, lastSync))
            << today.year << "-" << today.month << "-" << today.day;
    }
}

// The fields hold month 13, day 40 and hour 99 but are marked valid, so they pass the validity
// check and reach the date arithmetic. 8 May 2024 is a Wednesday, so the Monday rule can expire
// only through an earlier day.
TEST(ExpireInfo, ALastSyncThatIsNoRealDateCountsAsLongAgo) {
    Platform::DateTime garbage = At(2024, 13, 40, 99).Fields();
    const SystemTime lastSync(garbage, TimeValidity::eValid);
    EXPECT_TRUE(IsExpired(IntervalRule(60), At(2024, 5, 6), lastSync));
    EXPECT_TRUE(IsExpired(WeekRule(OnlyOn(kMon, 8, 0)), At(2024, 5, 8), lastSync));
}

// Runs inside the child process of a death test, which matches its pattern against standard error.
// Each UTF-16 unit is cut down to one char, enough for the ASCII words looked for.
void ReportAssertionsOnStandardError() {
    Platform::SetMessageShower([](const Platform::MessageRequest& request) {
        fprintf(stderr, "%s", std::string(request.text.begin(), request.text.end()).c_str());
        return Platform::MessageAnswer::eRetry;
    });
}

TEST(ExpireInfoDeathTest, InvalidTimesAndUnknownKindsAreBrokenInvariants) {
    // Constructing the unknown kind must not end the process, since this line runs in the test
    // itself; the assertion is expected from IsExpired.
    const ExpireInfo unknown(static_cast<ExpireKind>(4), 0, Week{});
    // Uses a rule that never expires, so the times have to be checked before the kind is looked
    // at.
    EXPECT_EXIT((ReportAssertionsOnStandardError(), IsExpired(ExpireInfo(), At(2024, 1, 1), SystemTime())),
                ::testing::ExitedWithCode(Platform::kAssertionExitCode), "assertion failure");
    EXPECT_EXIT((ReportAssertionsOnStandardError(), IsExpired(ExpireInfo(), SystemTime(), At(2024, 1, 1))),
                ::testing::ExitedWithCode(Platform::kAssertionExitCode), "assertion failure");
    EXPECT_EXIT((ReportAssertionsOnStandardError(), IsExpired(unknown, At(2024, 1, 2), At(2024, 1, 1))),
                ::testing::ExitedWithCode(Platform::kAssertionExitCode), "assertion failure");
}

}  // namespace
