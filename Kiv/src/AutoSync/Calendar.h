#pragma once
// Calendar arithmetic on local date-and-time records. Every sum and
// difference goes through the 64-bit file time (100-nanosecond units), so
// results carry the day of the week. A value that does not convert (year
// outside 1601 to 30827, or not a real date and time) is handed back
// unchanged by the Add operations and counts as the earliest time in the
// others. Sums stay within 1.1.1601 and 31.12.30827 23:59:59.999. Pure functions.

#include <cstdint>

#include "Platform/Time/DateTime.h"

Platform::DateTime AddMinutes(const Platform::DateTime& value, std::int64_t count);
Platform::DateTime AddHours(const Platform::DateTime& value, std::int64_t count);
Platform::DateTime AddDays(const Platform::DateTime& value, std::int64_t count);

// The absolute difference in whole hours or whole days, truncated.
std::uint64_t WholeHoursBetween(const Platform::DateTime& a, const Platform::DateTime& b);
std::uint64_t WholeDaysBetween(const Platform::DateTime& a, const Platform::DateTime& b);

// Whether a is strictly earlier than b.
bool IsEarlier(const Platform::DateTime& a, const Platform::DateTime& b);

// Goes back 0 to 6 days to the given day of the week (0 = Sunday).
Platform::DateTime MoveBackToWeekday(const Platform::DateTime& value, int dayOfWeek);

// Equal day, month and year.
bool SameDate(const Platform::DateTime& a, const Platform::DateTime& b);

// Divisible by 4, and not by 100 unless by 400.
bool IsLeapYear(int year);
// Month 1 to 12 and a day the month has; any year.
bool IsValidDate(int day, int month, int year);
// Hour up to 23, minute and second up to 59.
bool IsValidTime(int hour, int minute, int second);
// 0 = Sunday ... 6 = Saturday, from the proleptic Gregorian Julian day.
int DayOfWeek(int day, int month, int year);
