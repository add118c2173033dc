#pragma once
// When a schedule profile runs: every so many hours, days (or every weekday,
// Monday to Friday) or weeks on a set of week days, from a start in local
// time. A plain value; copies are independent. Not synchronized.

#include <cstdint>

#include "Platform/Time/DateTime.h"

enum class RecurrenceKind : std::int32_t { eHourly = 0, eDaily = 1, eWeekly = 2 };

// The daily every-value that means Monday to Friday.
inline constexpr std::int32_t kEveryWeekday = -1;

// Week-day sets: bit 0 = Sunday ... bit 6 = Saturday. A day of the week
// outside 0 to 6 has no bit.
inline constexpr std::uint8_t kAllWeekdays = 0x7F;
inline constexpr std::uint8_t WeekdayBit(int dayOfWeek) {
    return dayOfWeek >= 0 && dayOfWeek < 7 ? static_cast<std::uint8_t>(1u << dayOfWeek) : 0;
}
inline constexpr bool HasWeekday(std::uint8_t weekdays, int dayOfWeek) {
    return (weekdays & WeekdayBit(dayOfWeek)) != 0;
}

struct RecurrencePattern {
    RecurrenceKind kind = RecurrenceKind::eWeekly;
    // Local time; milliseconds 0 when set by the dialogs or the file reader.
    Platform::DateTime start;
    // Hours, days or weeks between runs, at least 1; kEveryWeekday for daily.
    std::int32_t every = 1;
    // Only for eWeekly, and then not empty; 0 for the other kinds.
    std::uint8_t weekdays = 0;
};

// Whether every suits the kind: at least 1, or kEveryWeekday for daily.
bool IsUsableEvery(RecurrenceKind kind, std::int32_t every);

bool operator==(const RecurrencePattern& a, const RecurrencePattern& b);
