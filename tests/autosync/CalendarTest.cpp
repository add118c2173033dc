/*
 * Checks date arithmetic by comparing results as text through DateText, so that a failure prints
 * whole dates. Inputs come from Local, which sets an impossible weekday; a day name in an expected
 * text therefore shows that the calendar worked it out. Sum cases name a unit and a count, and Add
 * turns them into one of three calls. The last test walks day by day and holds DayOfWeek, which
 * gets only day, month and year, against the weekday that AddDays fills in. Weekdays count from 0
 * for Sunday.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

#include "Kiv/src/AutoSync/Calendar.h"
#include "LocalDates.h"

using test::DateText;
using test::Local;

namespace {

enum class Unit { eMinutes, eHours, eDays };

struct SumCase {
    Platform::DateTime value;
    Unit unit;
    std::int64_t count;
    const char* expected;
};

// Days leave the switch and use the return at the end, so the function returns a value on every
// path.
Platform::DateTime Add(const SumCase& c) {
    switch (c.unit) {
        case Unit::eMinutes:
            return AddMinutes(c.value, c.count);
        case Unit::eHours:
            return AddHours(c.value, c.count);
        case Unit::eDays:
            break;
    }
    return AddDays(c.value, c.count);
}

TEST(Calendar, SumsCrossMonthYearAndLeapDayBoundaries) {
    // From 31.1.2004, 29 days are one to reach 1 February and 28 more to the leap day. The years
    // 2100 and 2000 show the century rule both ways. Going back 366 days from 5.3.2004 crosses
    // 29.2.2004 and so lands on the same date a year before. Adding 0 hours still fills in the
    // weekday.
    const SumCase cases[] = {
        {Local(2004, 1, 31, 8), Unit::eDays, 29, "29.2.2004 8:00:00.000 Sun"},
        {Local(2003, 2, 28, 8), Unit::eDays, 1, "1.3.2003 8:00:00.000 Sat"},
        {Local(2100, 2, 28, 6), Unit::eDays, 1, "1.3.2100 6:00:00.000 Mon"},
        {Local(2000, 2, 28, 6), Unit::eDays, 1, "29.2.2000 6:00:00.000 Tue"},
        {Local(2004, 3, 1), Unit::eMinutes, -1, "29.2.2004 23:59:00.000 Sun"},
        {Local(1999, 12, 31, 23), Unit::eHours, 1, "1.1.2000 0:00:00.000 Sat"},
        {Local(2004, 4, 30, 23, 30), Unit::eMinutes, 45, "1.5.2004 0:15:00.000 Sat"},
        {Local(2004, 3, 5, 10), Unit::eDays, -366, "5.3.2003 10:00:00.000 Wed"},
        {Local(2004, 3, 5, 10), Unit::eHours, 0, "5.3.2004 10:00:00.000 Fri"},
        // Sums stay within the years that convert.
        {Local(2004, 3, 5), Unit::eDays, -1'000'000, "1.1.1601 0:00:00.000 Mon"},
        {Local(2004, 3, 5), Unit::eDays, INT64_MAX, "31.12.30827 23:59:59.999 Fri"},
    };
    for (const SumCase& c : cases)
        EXPECT_EQ(DateText(Add(c)), c.expected) << DateText(c.value) << " + " << c.count;
}

// Unchanged includes the weekday: the text still ends in a question mark, since the value never
// went through the calendar.
TEST(Calendar, ValuesThatDoNotConvertComeBackUnchangedAndCountAsEarliest) {
    const Platform::DateTime notADate = Local(2004, 4, 31, 8);
    const Platform::DateTime tooEarly = Local(1600, 12, 31);
    EXPECT_EQ(DateText(AddDays(notADate, 1)), DateText(notADate));
    EXPECT_EQ(DateText(AddHours(tooEarly, 5)), DateText(tooEarly));
    // One second past the first moment of 1601 is needed here: a value that does not convert ranks
    // level with that first moment, and so is not earlier than it.
    EXPECT_TRUE(IsEarlier(notADate, Local(1601, 1, 1, 0, 0, 1)));
    EXPECT_FALSE(IsEarlier(Local(1601, 1, 1), notADate));
}

TEST(Calendar, DifferencesAreAbsoluteAndTruncated) {
    const Platform::DateTime a = Local(2004, 3, 1, 10, 30);
    // The gap is 1:59:59, which counts as one hour. The days below work alike: from 1.3. 7:00 to
    // 4.3. 6:00 is an hour short of three days and gives 2.
    EXPECT_EQ(WholeHoursBetween(a, Local(2004, 3, 1, 12, 29, 59)), 1u);
    EXPECT_EQ(WholeHoursBetween(Local(2004, 3, 1, 12, 30), a), 2u);
    EXPECT_EQ(WholeDaysBetween(Local(2004, 3, 4, 6), Local(2004, 3, 1, 7)), 2u);
    EXPECT_EQ(WholeDaysBetween(Local(2004, 2, 28), Local(2004, 3, 1)), 2u);
    EXPECT_EQ(WholeDaysBetween(Local(2003, 2, 28), Local(2003, 3, 1)), 1u);
    EXPECT_EQ(WholeDaysBetween(a, a), 0u);
}

TEST(Calendar, EarlierIsStrict) {
    EXPECT_TRUE(IsEarlier(Local(2004, 3, 1, 10), Local(2004, 3, 1, 10, 0, 1)));
    EXPECT_FALSE(IsEarlier(Local(2004, 3, 1, 10), Local(2004, 3, 1, 10)));
    EXPECT_FALSE(IsEarlier(Local(2004, 3, 2), Local(2004, 3, 1, 23, 59, 59)));
}

TEST(Calendar, MoveBackToWeekdayGoesBackZeroToSixDays) {
    // 3.3.2004 was a Wednesday.
    EXPECT_EQ(DateText(MoveBackToWeekday(Local(2004, 3, 3, 10), 0)), "29.2.2004 10:00:00.000 Sun");
    // A day that already falls on the wanted weekday stays where it is. Asking for Thursday on a
    // Wednesday is the longest way, six days back to 26.2.
    EXPECT_EQ(DateText(MoveBackToWeekday(Local(2004, 3, 3, 10), 3)), "3.3.2004 10:00:00.000 Wed");
    EXPECT_EQ(DateText(MoveBackToWeekday(Local(2004, 3, 3, 10), 4)), "26.2.2004 10:00:00.000 Thu");
    EXPECT_EQ(DateText(MoveBackToWeekday(Local(2005, 1, 1, 7), 0)), "26.12.2004 7:00:00.000 Sun");
}

TEST(Calendar, SameDateLooksAtDayMonthAndYearOnly) {
    EXPECT_TRUE(SameDate(Local(2004, 3, 1, 0), Local(2004, 3, 1, 23, 59)));
    EXPECT_FALSE(SameDate(Local(2004, 3, 1), Local(2004, 4, 1)));
    EXPECT_FALSE(SameDate(Local(2004, 3, 1), Local(2005, 3, 1)));
}

TEST(Calendar, ValidDatesAndTimes) {
    struct DateCase {
        int day, month, year;
        bool valid;
    };
    // Year 0 counts as a leap year by the 400 rule, and 65535 is the largest year that 16 bits
    // hold.
    const DateCase dates[] = {
        {29, 2, 2000, true}, {29, 2, 2004, true},  {29, 2, 1900, false}, {29, 2, 2003, false},
        {28, 2, 2003, true}, {31, 4, 2004, false}, {30, 4, 2004, true},  {31, 12, 2004, true},
        {0, 1, 2004, false}, {1, 0, 2004, false},  {1, 13, 2004, false}, {32, 1, 2004, false},
        {1, 1, 0, true},     {29, 2, 0, true},     {1, 1, 65535, true},
    };
    for (const DateCase& c : dates)
        EXPECT_EQ(IsValidDate(c.day, c.month, c.year), c.valid) << c.day << "." << c.month << "." << c.year;
    EXPECT_TRUE(IsLeapYear(2400));
    EXPECT_FALSE(IsLeapYear(2100));

    EXPECT_TRUE(IsValidTime(23, 59, 59));
    EXPECT_TRUE(IsValidTime(0, 0, 0));
    EXPECT_FALSE(IsValidTime(24, 0, 0));
    EXPECT_FALSE(IsValidTime(0, 60, 0));
    EXPECT_FALSE(IsValidTime(0, 0, 60));
}

TEST(Calendar, DayOfWeekAgreesWithTheFileTimeOnEveryDayOfFourCenturies) {
    // Adding 0 days replaces the weekday that Local set out of range with the real one, so that
    // the first comparison is meaningful.
    Platform::DateTime day = AddDays(Local(1601, 1, 1, 12), 0);
    // 146097 days make one 400-year cycle of the Gregorian calendar. Two cycles and 400 days run
    // from 1601 into 2402.
    for (int i = 0; i < 146097 * 2 + 400; ++i, day = AddDays(day, 1)) {
        // Stops at the first mismatch, as one wrong rule would otherwise be reported for thousands
        // of days.
        ASSERT_EQ(DayOfWeek(day.day, day.month, day.year), day.dayOfWeek) << DateText(day);
    }
    EXPECT_EQ(DayOfWeek(1, 3, 2004), 1);
    EXPECT_EQ(DayOfWeek(24, 12, 2026), 4);
    // Years the file time does not reach still get a day.
    EXPECT_EQ(DayOfWeek(1, 1, 1600), 6);
}

}  // namespace
