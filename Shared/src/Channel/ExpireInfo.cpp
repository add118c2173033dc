/*
 * Holds a channel's expiry rule and decides whether the channel is due at a given moment. The
 * setters build each rule from a fresh default. IsExpired is the entry to the decision: it first
 * replaces a stored last synchronization that is no real date, then leaves the answer to the
 * interval or the week test. The interval test counts minutes, while the week test works with day
 * numbers and the weekdays derived from them.
 */
#include "Shared/src/Channel/ExpireInfo.h"

#include "Platform/Base/Assert.h"
#include "Platform/Time/FileTime.h"

namespace {

// A day number and a time of day, the units of the weekly rule.
struct DayAndTime {
    std::int64_t day = 0;
    int hour = 0;
    int minute = 0;
};

// The Julian day number, in integers: (1461 y) / 4 is the whole part of
// 365.25 y and (306 (m + 1)) / 10 that of 30.6 (m + 1).
std::int64_t JulianDay(const Platform::DateTime& time) {
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // at the end of the counted year. For 1 January 2000 the sum is 730134 + 428 + 1 + 4 - 19 +
    // 1720997 = 2451545.
    std::int64_t year = time.year;
    std::int64_t month = time.month;
    if (month < 3) {
        year -= 1;
        month += 12;
    }
    return 1461 * year / 4 + 306 * (month + 1) / 10 + time.day + year / 400 - year / 100 + 1720997;
}

int Weekday(std::int64_t julianDay) {
    // Sunday is 0, as in the index of Week: day 2451545 gives 730568 % 7 = 6, a Saturday. C++
    // remainders take the sign of the dividend, hence the 7 added to negative ones.
    std::int64_t index = (julianDay - 1720977) % 7;
    return static_cast<int>(index < 0 ? index + 7 : index);
}

DayAndTime DayAndTimeOf(const SystemTime& time) {
    return {JulianDay(time.Fields()), time.Fields().hour, time.Fields().minute};
}

bool IsLater(int hour, int minute, const WeekEntry& entry) {
    return hour > entry.hour || (hour == entry.hour && minute > entry.minute);
}

bool IntervalExpired(std::uint64_t interval, const SystemTime& now, const SystemTime& lastSync) {
    std::uint64_t nowTime = 0;
    std::uint64_t lastTime = 0;
    now.ToFileTime(nowTime);
    lastSync.ToFileTime(lastTime);
    // Both times are cut to whole minutes before the subtraction, and the interval must be
    // exceeded: with 60 minutes and a last synchronization at 10:00:50, 11:00:10 is not yet
    // expired but 11:01:00 is.
    std::uint64_t elapsed =
        nowTime / Platform::kFileTimeUnitsPerMinute - lastTime / Platform::kFileTimeUnitsPerMinute;
    return elapsed > interval;
}

bool WeekExpired(const Week& week, const SystemTime& nowTime, const SystemTime& lastTime) {
    const DayAndTime now = DayAndTimeOf(nowTime);
    const DayAndTime last = DayAndTimeOf(lastTime);
    if (last.day > now.day)
        return false;
    if (last.day == now.day) {
        // A synchronization later than today's set time has already met it.
        if (IsLater(last.hour, last.minute, week[Weekday(last.day)]))
            return false;
    } else {
        // Seven days between cover every weekday; looking further adds nothing.
        std::int64_t end = now.day - last.day > 8 ? last.day + 8 : now.day;
        for (std::int64_t day = last.day + 1; day < end; ++day)
            if (week[Weekday(day)].IsEnabled())
                return true;
    }
    const WeekEntry& today = week[Weekday(now.day)];
    return today.IsEnabled() && IsLater(now.hour, now.minute, today);
}

// A stored time whose fields are no real date stands for the earliest time.
SystemTime ConvertibleOrEarliest(const SystemTime& time) {
    if (Platform::IsConvertibleDateTime(time.Fields()))
        return time;
    Platform::DateTime earliest;
    Platform::FileTimeToSystemTime(0, earliest);
    return SystemTime(earliest, TimeValidity::eValid);
}

}  // namespace

ExpireInfo::ExpireInfo(ExpireKind kind, std::uint64_t intervalMinutes, const Week& week)
    : _kind(kind), _interval(intervalMinutes), _week(week) {}

Week ExpireInfo::UnsetWeek() {
    Week week;
    week.fill(kUnsetEntry);
    return week;
}

void ExpireInfo::SetNever() {
    *this = ExpireInfo();
}

void ExpireInfo::SetActiveSync() {
    *this = ExpireInfo();
    _kind = ExpireKind::eActiveSync;
}

void ExpireInfo::SetInterval(std::uint64_t minutes) {
    *this = ExpireInfo();
    _kind = ExpireKind::eInterval;
    _interval = minutes;
}

// The reset runs before week is read, so week must not refer to this rule's own days.
void ExpireInfo::SetWeek(const Week& week) {
    *this = ExpireInfo();
    _kind = ExpireKind::eWeek;
    _week = week;
}

bool IsExpired(const ExpireInfo& rule, const SystemTime& now, const SystemTime& storedLastSync) {
    Assert(now.IsValid() && storedLastSync.IsValid());
    Assert(Platform::IsConvertibleDateTime(now.Fields()));
    const SystemTime lastSync = ConvertibleOrEarliest(storedLastSync);
    switch (rule.Kind()) {
        case ExpireKind::eNever:
        case ExpireKind::eActiveSync:
            return false;
        case ExpireKind::eInterval:
            return IntervalExpired(rule.IntervalMinutes(), now, lastSync);
        case ExpireKind::eWeek:
            return WeekExpired(rule.Days(), now, lastSync);
    }
    Assert(rule.Kind() >= ExpireKind::eNever && rule.Kind() <= ExpireKind::eWeek);
    return false;
}
