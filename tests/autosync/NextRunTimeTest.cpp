/*
 * Checks when a recurring schedule runs next, given its pattern and the present time. Pattern
 * builds a schedule from a kind, a start, an interval and weekday bits; the table pairs such
 * schedules with a time and the expected answer as text. Runs lie on a grid that begins at the
 * start, and the answer is the start itself while that has not passed. The last test feeds in
 * values outside the normal range, which must still end in a definite result.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "Kiv/src/AutoSync/Calendar.h"
#include "Kiv/src/AutoSync/NextRunTime.h"
#include "LocalDates.h"

using test::DateText;
using test::Local;

namespace {

// Bit numbers follow the calendar's weekdays, 0 for Sunday to 6 for Saturday. A weekly pattern
// joins them with the or operator.
constexpr std::uint8_t kSun = WeekdayBit(0), kMon = WeekdayBit(1), kTue = WeekdayBit(2), kWed = WeekdayBit(3),
                       kThu = WeekdayBit(4), kFri = WeekdayBit(5), kSat = WeekdayBit(6);

// Weekdays stay 0 for the hourly and daily cases, where the interval alone sets the grid. The
// start keeps the out-of-range weekday from Local, so a right answer cannot rest on it.
RecurrencePattern Pattern(RecurrenceKind kind, Platform::DateTime start, std::int32_t every,
                          std::uint8_t weekdays = 0) {
    RecurrencePattern pattern;
    pattern.kind = kind;
    pattern.start = start;
    pattern.every = every;
    pattern.weekdays = weekdays;
    return pattern;
}

// The text in what is printed on failure, since the table is run by a single loop.
struct RunCase {
    const char* what;
    RecurrencePattern pattern;
    Platform::DateTime now;
    const char* expected;
};

// March 2004 begins on a Monday.
const RunCase kCases[] = {
    {"hourly after now", Pattern(RecurrenceKind::eHourly, Local(2004, 3, 1, 10, 30), 1),
     Local(2004, 3, 1, 12, 45), "1.3.2004 13:30:00.000 Mon"},
    {"hourly exactly on the grid", Pattern(RecurrenceKind::eHourly, Local(2004, 3, 1, 10, 30), 1),
     Local(2004, 3, 1, 12, 30), "1.3.2004 13:30:00.000 Mon"},
    {"hourly start in the future", Pattern(RecurrenceKind::eHourly, Local(2004, 3, 2, 10, 30), 1),
     Local(2004, 3, 1, 12, 45), "2.3.2004 10:30:00.000 Tue"},
    {"hourly start is now", Pattern(RecurrenceKind::eHourly, Local(2004, 3, 1, 10, 30), 3),
     Local(2004, 3, 1, 10, 30), "1.3.2004 10:30:00.000 Mon"},
    {"every 5 hours over midnight", Pattern(RecurrenceKind::eHourly, Local(2004, 3, 1, 10, 30), 5),
     Local(2004, 3, 1, 21), "2.3.2004 1:30:00.000 Tue"},
    {"hourly over the year's end", Pattern(RecurrenceKind::eHourly, Local(2003, 12, 31, 22, 30), 1),
     Local(2003, 12, 31, 23, 45), "1.1.2004 0:30:00.000 Thu"},
    {"every weekday from a Friday long ago, on a Saturday",
     Pattern(RecurrenceKind::eDaily, Local(2004, 2, 6, 8), kEveryWeekday), Local(2004, 3, 13, 9),
     "15.3.2004 8:00:00.000 Mon"},
    {"every weekday on a Wednesday morning",
     Pattern(RecurrenceKind::eDaily, Local(2004, 2, 6, 8), kEveryWeekday), Local(2004, 3, 3, 7),
     "3.3.2004 8:00:00.000 Wed"},
    {"every weekday starting on a future Sunday",
     Pattern(RecurrenceKind::eDaily, Local(2004, 3, 7, 8), kEveryWeekday), Local(2004, 3, 1),
     "8.3.2004 8:00:00.000 Mon"},
    {"every 2 days", Pattern(RecurrenceKind::eDaily, Local(2004, 3, 1, 7), 2), Local(2004, 3, 4, 6),
     "5.3.2004 7:00:00.000 Fri"},
    {"daily over the leap day", Pattern(RecurrenceKind::eDaily, Local(2004, 2, 1, 23), 1),
     Local(2004, 2, 29, 23, 30), "1.3.2004 23:00:00.000 Mon"},
    {"daily over a century's missing leap day", Pattern(RecurrenceKind::eDaily, Local(2100, 2, 1, 6), 1),
     Local(2100, 2, 28, 7), "1.3.2100 6:00:00.000 Mon"},
    {"every 20 days over the month's end", Pattern(RecurrenceKind::eDaily, Local(2004, 1, 1, 6), 20),
     Local(2004, 4, 30, 7), "20.5.2004 6:00:00.000 Thu"},
    {"weekly Monday and Thursday, now Wednesday",
     Pattern(RecurrenceKind::eWeekly, Local(2004, 2, 23, 8), 1, kMon | kThu), Local(2004, 3, 3, 10),
     "4.3.2004 8:00:00.000 Thu"},
    {"weekly Monday and Thursday, now Friday",
     Pattern(RecurrenceKind::eWeekly, Local(2004, 2, 23, 8), 1, kMon | kThu), Local(2004, 3, 5, 10),
     "8.3.2004 8:00:00.000 Mon"},
    {"every 2 weeks, run week without a day left",
     Pattern(RecurrenceKind::eWeekly, Local(2004, 2, 16, 8), 2, kMon | kThu), Local(2004, 3, 5, 10),
     "15.3.2004 8:00:00.000 Mon"},
    {"start in the future, no Monday left in its week",
     Pattern(RecurrenceKind::eWeekly, Local(2004, 3, 3, 8), 1, kMon), Local(2004, 3, 2, 10),
     "8.3.2004 8:00:00.000 Mon"},
    {"start in the future on a run day",
     Pattern(RecurrenceKind::eWeekly, Local(2004, 3, 3, 8), 1, kWed | kFri), Local(2004, 3, 2, 10),
     "3.3.2004 8:00:00.000 Wed"},
    {"every 2 weeks, now in an odd week", Pattern(RecurrenceKind::eWeekly, Local(2004, 3, 1, 8), 2, kMon),
     Local(2004, 3, 9, 10), "15.3.2004 8:00:00.000 Mon"},
    {"every 3 weeks on the Saturday of a run week",
     Pattern(RecurrenceKind::eWeekly, Local(2004, 3, 1, 8), 3, kSat), Local(2004, 3, 22, 10),
     "27.3.2004 8:00:00.000 Sat"},
    // Past the last day of now's week the walk goes on to the next set day,
    // whether or not its week is a run week.
    {"every 3 weeks after the run week's Saturday",
     Pattern(RecurrenceKind::eWeekly, Local(2004, 3, 1, 8), 3, kSat), Local(2004, 3, 27, 9),
     "3.4.2004 8:00:00.000 Sat"},
    // The walk in now's week begins on the start's day of the week.
    {"start on a Wednesday, Monday and Thursday",
     Pattern(RecurrenceKind::eWeekly, Local(2004, 3, 3, 8), 1, kMon | kThu), Local(2004, 3, 7, 11),
     "11.3.2004 8:00:00.000 Thu"},
    {"weekly on Sunday over the year's end", Pattern(RecurrenceKind::eWeekly, Local(2004, 12, 1, 8), 1, kSun),
     Local(2004, 12, 27), "2.1.2005 8:00:00.000 Sun"},
    {"weekly on Tuesday, later the same day", Pattern(RecurrenceKind::eWeekly, Local(2004, 3, 2, 8), 1, kTue),
     Local(2004, 3, 9, 8, 0, 1), "16.3.2004 8:00:00.000 Tue"},
};

// Worked examples from the table. Every 5 hours from 10:30 gives 15:30, 20:30 and 1:30, so at
// 21:00 the answer is 1:30 on the next day. Every 20 days from 1.1.2004 reaches 30.4. after 120
// days; at 7:00 that day's 6:00 run has passed, so 140 days give 20.5. Every 2 weeks from Monday
// 16.2. makes the weeks of 1.3. and 15.3. run weeks; on Friday 5.3. neither Monday nor Thursday is
// left, which gives 15.3.
TEST(NextRunTime, FollowsEachKindsGrid) {
    // A run that falls exactly on now counts as past, so 12:30 leads to 13:30; the exception is
    // the start itself, which is returned when it equals now. In the case that starts on a
    // Wednesday, the walk on Sunday 7.3. begins at Wednesday 10.3., so Monday 8.3. is passed over
    // and Thursday 11.3. is found.
    for (const RunCase& c : kCases)
        EXPECT_EQ(DateText(NextRunTime(c.pattern, c.now)), c.expected) << c.what;
}

TEST(NextRunTime, PatternsOutsideTheRulesStillGetAnAnswer) {
    // A Tuesday at 10:00, eight days and two hours after the start, so the start has passed in the
    // cases that use both.
    const Platform::DateTime now = Local(2004, 3, 9, 10);
    const Platform::DateTime start = Local(2004, 3, 1, 8);
    // No week day set: the walk stops after a week.
    const Platform::DateTime noDays = NextRunTime(Pattern(RecurrenceKind::eWeekly, start, 1, 0), now);
    // Only the lower bound is checked, because no particular day is right when none is set. What
    // matters is that the search ends and does not answer with a time already gone.
    EXPECT_FALSE(IsEarlier(noDays, now)) << DateText(noDays);
    // Every below 1 counts as 1.
    EXPECT_EQ(DateText(NextRunTime(Pattern(RecurrenceKind::eHourly, start, 0), now)),
              "9.3.2004 11:00:00.000 Tue");
    // With an interval of 1 the run of 9.3. at 8:00 is two hours past, so the next one is on 10.3.
    EXPECT_EQ(DateText(NextRunTime(Pattern(RecurrenceKind::eDaily, start, -7), now)),
              "10.3.2004 8:00:00.000 Wed");
    // The largest every ends at the last time there is.
    EXPECT_EQ(DateText(NextRunTime(Pattern(RecurrenceKind::eWeekly, start, INT32_MAX, kSun), now)),
              "31.12.30827 23:59:59.999 Fri");
    // The start is still ahead, so it is returned without the huge interval being added to it.
    EXPECT_EQ(DateText(NextRunTime(Pattern(RecurrenceKind::eHourly, Local(2004, 3, 10), INT32_MAX), now)),
              "10.3.2004 0:00:00.000 Wed");
    // A start that is no date comes back as it is.
    const RecurrencePattern broken = Pattern(RecurrenceKind::eDaily, Local(2004, 4, 31, 8), 1);
    // There is no 31 April, so no grid can be built; the caller gets the same value back, weekday
    // included.
    EXPECT_EQ(DateText(NextRunTime(broken, now)), DateText(broken.start));
}

}  // namespace
