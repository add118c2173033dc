/*
 * Converts between calendar fields and file times, counts of 100-nanosecond units since the start
 * of 1601, in both directions. Fixed pairs pin down the scale and the weekday, and a walk over
 * eight centuries then checks that neighbouring days follow each other. The failing cases show how
 * the two directions differ: a refused SystemTimeToFileTime sets its output to 0, while a refused
 * FileTimeToSystemTime leaves its output alone.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Platform/Time/FileTime.h"
#include "TestDates.h"

namespace {

using Platform::DateTime;

DateTime Fields(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0) {
    return test::At(year, month, day, hour, minute, second, ms).Fields();
}

TEST(FileTime, KnownValuesConvertBothWaysWithTheirDayOfWeek) {
    struct Case {
        DateTime time;
        std::uint64_t fileTime;
        int dayOfWeek;
    } cases[] = {
        {Fields(1601, 1, 1), 0, 1},
        {Fields(1970, 1, 1), 116444736000000000, 4},
        {Fields(1900, 3, 1), 94405824000000000, 4},
        {Fields(2000, 2, 29, 12, 34, 56, 789), 125963012967890000, 2},
        {Fields(2024, 1, 1), 133485408000000000, 1},
        {Fields(9999, 12, 31, 23, 59, 59, 999), 2650467743999990000, 5},
        {Fields(30828, 9, 14, 2, 48, 5, 477), 9223372036854770000, 4},  // the largest, to the millisecond
    };
    for (const Case& c : cases) {
        // Starting at 1 makes the expected 0 for 1601 prove that the function wrote its result.
        std::uint64_t fileTime = 1;
        // The top value falls in the year 30828, which SystemTimeToFileTime refuses, so that row
        // is checked from file time to fields only.
        if (c.time.year <= 30827) {
            ASSERT_TRUE(Platform::SystemTimeToFileTime(c.time, fileTime)) << c.fileTime;
            EXPECT_EQ(fileTime, c.fileTime);
        }
        DateTime back;
        ASSERT_TRUE(Platform::FileTimeToSystemTime(c.fileTime, back));
        DateTime expected = c.time;
        // The byte comparison below includes the weekday, so the expected fields must carry the
        // table's value, with Sunday as 0: 1970-01-01 is 134774 days after a Monday, 134774 % 7 is
        // 3, giving 4.
        expected.dayOfWeek = static_cast<std::uint16_t>(c.dayOfWeek);
        EXPECT_EQ(std::memcmp(&back, &expected, sizeof back), 0) << c.fileTime;
    }
}

TEST(FileTime, EveryDayOfEightCenturiesRoundTripsAndAdvancesTheWeekday) {
    // 12:34:56.789 is 45,296,789 milliseconds into the day; a time away from midnight also shows
    // errors in splitting day from time.
    const std::uint64_t kTwelveThirtyFour = 45'296'789 * Platform::kFileTimeUnitsPerMillisecond;
    DateTime previous;
    ASSERT_TRUE(Platform::FileTimeToSystemTime(0, previous));
    // 800 * 366 exceeds the 292194 days of 800 Gregorian years, so the walk crosses 1700, 1800 and
    // 1900, which have no leap day, and 2000, which has one.
    for (std::uint64_t day = 1; day < 800 * 366; ++day) {
        const std::uint64_t fileTime = day * Platform::kFileTimeUnitsPerDay + kTwelveThirtyFour;
        DateTime time;
        ASSERT_TRUE(Platform::FileTimeToSystemTime(fileTime, time));
        std::uint64_t back = 0;
        ASSERT_TRUE(Platform::SystemTimeToFileTime(time, back));
        ASSERT_EQ(back, fileTime) << time.year << "-" << time.month << "-" << time.day;
        ASSERT_EQ(time.dayOfWeek, (previous.dayOfWeek + 1) % 7);
        bool nextDay = time.day == previous.day + 1 && time.month == previous.month;
        // A day that does not follow within its month must be the first of the next month, or
        // January 1 after a December.
        bool nextMonth =
            time.day == 1 && (time.month == previous.month + 1 ||
                              (time.month == 1 && previous.month == 12 && time.year == previous.year + 1));
        ASSERT_TRUE(nextDay || nextMonth) << time.year << "-" << time.month << "-" << time.day;
        previous = time;
    }
}

TEST(FileTime, FieldsOutsideTheCalendarDoNotConvert) {
    const DateTime cases[] = {
        Fields(1600, 12, 31),
        Fields(30828, 1, 1),
        Fields(2023, 0, 1),
        Fields(2023, 13, 1),
        Fields(2023, 1, 0),
        Fields(2023, 4, 31),
        Fields(1900, 2, 29),
        Fields(2023, 2, 29),
        Fields(2024, 2, 30),
        Fields(2023, 1, 1, 24),
        Fields(2023, 1, 1, 0, 60),
        Fields(2023, 1, 1, 0, 0, 60),
        Fields(2023, 1, 1, 0, 0, 0, 1000),
        SystemTime().Fields(),
    };
    for (const DateTime& time : cases) {
        std::uint64_t fileTime = 1;
        EXPECT_FALSE(Platform::SystemTimeToFileTime(time, fileTime))
            << time.year << "-" << time.month << "-" << time.day;
        EXPECT_EQ(fileTime, 0u);
    }
    // 2000 is divisible by 400 and keeps its February 29, unlike 1900 in the table above.
    std::uint64_t leapDay = 0;
    EXPECT_TRUE(Platform::SystemTimeToFileTime(Fields(2000, 2, 29), leapDay));
    DateTime untouched = Fields(2001, 2, 3);
    EXPECT_FALSE(Platform::FileTimeToSystemTime(Platform::kLargestFileTime + 1, untouched));
    EXPECT_EQ(untouched.day, 3);
}

TEST(FileTime, NowIsALocalTimeThatConvertsWithItsWeekday) {
    const SystemTime now = SystemTime::Now();
    EXPECT_TRUE(now.IsValid());
    std::uint64_t fileTime = 0;
    ASSERT_TRUE(now.ToFileTime(fileTime));
    DateTime back;
    ASSERT_TRUE(Platform::FileTimeToSystemTime(fileTime, back));
    EXPECT_EQ(std::memcmp(&back, &now.Fields(), sizeof back), 0);
}

}  // namespace
