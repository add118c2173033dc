#pragma once
// Exact conversions between DateTime and the 64-bit file time, the count of
// 100-nanosecond units since 1601-01-01 00:00 in the proleptic Gregorian
// calendar. They stand for the platform's SystemTimeToFileTime and
// FileTimeToSystemTime and accept what those accept. Pure functions.

#include <cstdint>

#include "Platform/Time/DateTime.h"

namespace Platform {

inline constexpr std::uint64_t kFileTimeUnitsPerMillisecond = 10'000;
inline constexpr std::uint64_t kFileTimeUnitsPerSecond = 10'000'000;
inline constexpr std::uint64_t kFileTimeUnitsPerMinute = 600'000'000;
inline constexpr std::uint64_t kFileTimeUnitsPerHour = 36'000'000'000;
inline constexpr std::uint64_t kFileTimeUnitsPerDay = 864'000'000'000;
// The largest file time that converts back (the platform's limit).
inline constexpr std::uint64_t kLargestFileTime = 0x7FFFFFFFFFFFFFFF;

// Whether the fields form a date and time that converts: year 1601 to
// 30827, month 1 to 12, a day the month has, hour up to 23, minute and second
// up to 59, milliseconds up to 999. The day of week is not looked at.
bool IsConvertibleDateTime(const DateTime& time);

// The file time of time; false (and fileTime 0) when it does not convert.
bool SystemTimeToFileTime(const DateTime& time, std::uint64_t& fileTime);

// The date and time of fileTime with its day of week filled in; false (and
// time unchanged) when fileTime is beyond kLargestFileTime.
bool FileTimeToSystemTime(std::uint64_t fileTime, DateTime& time);

}  // namespace Platform
