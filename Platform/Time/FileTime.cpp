/*
 * Converts in both directions by way of a day count. A date becomes days since 1970, is shifted to
 * days since 1601, and the time of day is added in file time units; the way back splits these
 * apart again. Fields are checked before any arithmetic, because the month table and the day
 * formulas rely on real dates.
 */
#include "Platform/Time/FileTime.h"

namespace Platform {
namespace {

constexpr std::int64_t kDaysFrom1601To1970 = 134'774;
constexpr std::uint16_t kFirstYear = 1601;
constexpr std::uint16_t kLastYear = 30827;

bool IsLeapYear(std::int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table; IsConvertibleDateTime tests it first.
int DaysInMonth(std::int64_t year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 1970-01-01 of a Gregorian date (years from 1 on), counted in
// 400-year eras that begin on March 1st so that the leap day ends a year.
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = year / 400;
    const std::int64_t yearOfEra = year - era * 400;
    // Months count from March as 0, and (153 * m + 2) / 5 is the number of days before month m: 31
    // for April (m = 1), 61 for May (m = 2).
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // For 1970-01-01 the year becomes 1969, era 4, year of era 369 and day of year 306; that is
    // 584'388 + 135'080 - 719'468 = 0.
    return era * 146'097 + dayOfEra - 719'468;
}

// The inverse of DaysFromCivil for days from 1601-01-01 on.
void CivilFromDays(std::int64_t days, DateTime& time) {
    // File time 0 arrives as day -134'774 and is positive after this shift, so the truncating
    // divisions below round correctly.
    days += 719'468;
    const std::int64_t era = days / 146'097;
    const std::int64_t dayOfEra = days - era * 146'097;
    // Leap days are taken out before dividing by 365. The era's last day, 146'096, becomes 146'096
    // - 100 + 4 - 1 = 145'999 and so stays in year 399.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Inverts the month formula: day 31 gives 157 / 153 = 1, April.
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const std::int64_t month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    time.day = static_cast<std::uint16_t>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    time.month = static_cast<std::uint16_t>(month);
    time.year = static_cast<std::uint16_t>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

}  // namespace

bool IsConvertibleDateTime(const DateTime& time) {
    if (time.year < kFirstYear || time.year > kLastYear || time.month < 1 || time.month > 12)
        return false;
    if (time.day < 1 || time.day > DaysInMonth(time.year, time.month))
        return false;
    return time.hour <= 23 && time.minute <= 59 && time.second <= 59 && time.milliseconds <= 999;
}

bool SystemTimeToFileTime(const DateTime& time, std::uint64_t& fileTime) {
    fileTime = 0;
    if (!IsConvertibleDateTime(time))
        return false;
    // 1601-01-01 gives 0, so no accepted date makes the count negative before the unsigned cast.
    const std::int64_t days = DaysFromCivil(time.year, time.month, time.day) + kDaysFrom1601To1970;
    fileTime = static_cast<std::uint64_t>(days) * kFileTimeUnitsPerDay + time.hour * kFileTimeUnitsPerHour +
               time.minute * kFileTimeUnitsPerMinute + time.second * kFileTimeUnitsPerSecond +
               time.milliseconds * kFileTimeUnitsPerMillisecond;
    return true;
}

bool FileTimeToSystemTime(std::uint64_t fileTime, DateTime& time) {
    if (fileTime > kLargestFileTime)
        return false;
    const std::uint64_t days = fileTime / kFileTimeUnitsPerDay;
    std::uint64_t rest = fileTime % kFileTimeUnitsPerDay;
    CivilFromDays(static_cast<std::int64_t>(days) - kDaysFrom1601To1970, time);
    time.dayOfWeek = static_cast<std::uint16_t>((days + 1) % 7);  // 1601-01-01 was a Monday
    time.hour = static_cast<std::uint16_t>(rest / kFileTimeUnitsPerHour);
    rest %= kFileTimeUnitsPerHour;
    time.minute = static_cast<std::uint16_t>(rest / kFileTimeUnitsPerMinute);
    rest %= kFileTimeUnitsPerMinute;
    time.second = static_cast<std::uint16_t>(rest / kFileTimeUnitsPerSecond);
    rest %= kFileTimeUnitsPerSecond;
    // Units below a millisecond are dropped.
    time.milliseconds = static_cast<std::uint16_t>(rest / kFileTimeUnitsPerMillisecond);
    return true;
}

}  // namespace Platform
