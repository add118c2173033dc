/*
 * Finds when a recurrence next runs, seen from now. NextRunTime checks both times, fills in the
 * start's day of the week and passes them to the helper for the pattern's kind. A start that is
 * not before now serves as the first candidate; otherwise the helper moves it forward in hours or
 * days. Daily and weekly results may then shift further to reach a permitted day.
 */
#include "Kiv/src/AutoSync/NextRunTime.h"

#include <cstdint>

#include "Kiv/src/AutoSync/Calendar.h"
#include "Platform/Time/FileTime.h"

namespace {

using Platform::DateTime;

constexpr int kSunday = 0;
constexpr int kSaturday = 6;
// A week holds every day of the week once; no walk over days needs more.
constexpr int kDaysInWeek = 7;

// Raises zero and negative periods to 1, since the helpers divide by the period.
std::int64_t PeriodOf(std::int32_t every) {
    return every < 1 ? 1 : every;
}

DateTime NextHourly(const DateTime& start, const DateTime& now, std::int64_t every) {
    std::int64_t k = 0;
    // The added 1 makes the result later than now even on an exact hit. With start 08:00 and every
    // 3, a now of 12:30 gives 4 / 3 + 1 = 2 periods, so 14:00; a now of 11:00 gives 14:00 as well.
    if (IsEarlier(start, now))
        k = static_cast<std::int64_t>(WholeHoursBetween(now, start)) / every + 1;
    return AddHours(start, k * every);
}

DateTime NextDaily(const DateTime& start, const DateTime& now, std::int32_t every) {
    const std::int64_t period = every == kEveryWeekday ? 1 : PeriodOf(every);
    std::int64_t k = 0;
    if (IsEarlier(start, now))
        k = static_cast<std::int64_t>(WholeDaysBetween(now, start)) / period + 1;
    DateTime result = AddDays(start, k * period);
    if (every == kEveryWeekday) {
        // Two steps are enough to leave a weekend: Saturday passes Sunday and ends on Monday.
        for (int step = 0; step < 2 && (result.dayOfWeek == kSunday || result.dayOfWeek == kSaturday); ++step)
            result = AddDays(result, 1);
    }
    return result;
}

// Steps a day at a time, at most a week, until the day is in weekdays or
// (when stopDate is given) the date is stopDate.
DateTime WalkToRunDay(DateTime day, std::uint8_t weekdays, const DateTime* stopDate) {
    // The limit ends the walk even when weekdays holds no day at all.
    for (int step = 0; step < kDaysInWeek; ++step) {
        if (HasWeekday(weekdays, day.dayOfWeek) || (stopDate && SameDate(day, *stopDate)))
            break;
        day = AddDays(day, 1);
    }
    return day;
}

std::int64_t RoundUpToMultiple(std::int64_t value, std::int64_t every) {
    // With every 2, a value of 3 becomes 4 and 4 stays 4.
    return (value + every - 1) / every * every;
}

DateTime NextWeekly(const DateTime& start, const DateTime& now, std::int64_t every, std::uint8_t weekdays) {
    const DateTime startSunday = MoveBackToWeekday(start, kSunday);
    const DateTime nowSunday = MoveBackToWeekday(now, kSunday);
    DateTime result = start;
    DateTime lastDay;
    if (IsEarlier(start, now)) {
        const auto weeks = static_cast<std::int64_t>(WholeDaysBetween(nowSunday, startSunday) / kDaysInWeek);
        result = AddDays(start, kDaysInWeek * RoundUpToMultiple(weeks, every));
        // Moves by whole days, which keeps the start's time of day.
        while (IsEarlier(result, now))
            result = AddDays(result, 1);
        lastDay = AddDays(nowSunday, 6);
    } else {
        lastDay = AddDays(startSunday, 6);
    }
    result = WalkToRunDay(result, weekdays, &lastDay);
    if (HasWeekday(weekdays, result.dayOfWeek))
        return result;
    // From a Saturday without a match, every 1 goes on to the next day, Sunday, while every 2 adds
    // 8 days and so passes over one full week.
    result = AddDays(result, kDaysInWeek * (every - 1) + 1);
    return WalkToRunDay(result, weekdays, nullptr);
}

}  // namespace

DateTime NextRunTime(const RecurrencePattern& pattern, const DateTime& now) {
    // An unconvertible start would count as the earliest time and AddDays would leave it
    // unchanged, so the day-by-day loop in NextWeekly would never end.
    if (!Platform::IsConvertibleDateTime(pattern.start) || !Platform::IsConvertibleDateTime(now))
        return pattern.start;
    // Adding nothing fills in the start's day of the week.
    const DateTime start = AddDays(pattern.start, 0);
    switch (pattern.kind) {
        case RecurrenceKind::eHourly:
            return NextHourly(start, now, PeriodOf(pattern.every));
        case RecurrenceKind::eDaily:
            return NextDaily(start, now, pattern.every);
        case RecurrenceKind::eWeekly:
            break;
    }
    return NextWeekly(start, now, PeriodOf(pattern.every), pattern.weekdays);
}
