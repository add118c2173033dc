/*
 * Does date arithmetic by turning records into 64-bit file times, adding or subtracting there, and
 * turning the result back. The Add functions share AddUnits, which clamps through SaturatedSum;
 * the differences share Distance. MoveBackToWeekday builds on AddDays. The validity checks and
 * DayOfWeek work on bare numbers and need no conversion.
 */
#include "Kiv/src/AutoSync/Calendar.h"

#include "Platform/Time/FileTime.h"

namespace {

// The file time of value; 0 when it does not convert.
std::uint64_t FileTimeOf(const Platform::DateTime& value) {
    std::uint64_t fileTime = 0;
    Platform::SystemTimeToFileTime(value, fileTime);
    return fileTime;
}

// The file time of 31.12.30827 23:59:59.999, the latest that converts both ways.
std::uint64_t LatestFileTime() {
    // Worked out on the first call and kept; C++ makes this initialization thread-safe.
    static const std::uint64_t latest = [] {
        Platform::DateTime last;
        last.year = 30827;
        last.month = 12;
        last.day = 31;
        last.hour = 23;
        last.minute = 59;
        last.second = 59;
        last.milliseconds = 999;
        std::uint64_t fileTime = 0;
        Platform::SystemTimeToFileTime(last, fileTime);
        return fileTime;
    }();
    return latest;
}

std::uint64_t SaturatedSum(std::uint64_t fileTime, std::int64_t count, std::uint64_t unit) {
    // The product of a large count and the units of a day can exceed 64 bits, so the sum is formed
    // in 128 bits and clamped before it is narrowed.
    const __int128 sum = static_cast<__int128>(fileTime) + static_cast<__int128>(count) * unit;
    if (sum < 0)
        return 0;
    if (sum > static_cast<__int128>(LatestFileTime()))
        return LatestFileTime();
    return static_cast<std::uint64_t>(sum);
}

Platform::DateTime AddUnits(const Platform::DateTime& value, std::int64_t count, std::uint64_t unit) {
    std::uint64_t fileTime = 0;
    if (!Platform::SystemTimeToFileTime(value, fileTime))
        return value;
    Platform::DateTime result = value;
    Platform::FileTimeToSystemTime(SaturatedSum(fileTime, count, unit), result);
    return result;
}

std::uint64_t Distance(const Platform::DateTime& a, const Platform::DateTime& b) {
    const std::uint64_t x = FileTimeOf(a);
    const std::uint64_t y = FileTimeOf(b);
    // The smaller is taken from the larger because an unsigned difference would otherwise wrap
    // round.
    return x > y ? x - y : y - x;
}

// Floor division for the Julian day formula, whose terms may be negative.
long long FloorDiv(long long value, long long divisor) {
    // C++ division truncates towards zero: -1 / 400 gives 0 with remainder -1, so the quotient is
    // lowered to -1.
    long long quotient = value / divisor;
    if ((value % divisor != 0) && ((value < 0) != (divisor < 0)))
        --quotient;
    return quotient;
}

}  // namespace

Platform::DateTime AddMinutes(const Platform::DateTime& value, std::int64_t count) {
    return AddUnits(value, count, Platform::kFileTimeUnitsPerMinute);
}

Platform::DateTime AddHours(const Platform::DateTime& value, std::int64_t count) {
    return AddUnits(value, count, Platform::kFileTimeUnitsPerHour);
}

Platform::DateTime AddDays(const Platform::DateTime& value, std::int64_t count) {
    return AddUnits(value, count, Platform::kFileTimeUnitsPerDay);
}

std::uint64_t WholeHoursBetween(const Platform::DateTime& a, const Platform::DateTime& b) {
    return Distance(a, b) / Platform::kFileTimeUnitsPerHour;
}

std::uint64_t WholeDaysBetween(const Platform::DateTime& a, const Platform::DateTime& b) {
    return Distance(a, b) / Platform::kFileTimeUnitsPerDay;
}

bool IsEarlier(const Platform::DateTime& a, const Platform::DateTime& b) {
    return FileTimeOf(a) < FileTimeOf(b);
}

Platform::DateTime MoveBackToWeekday(const Platform::DateTime& value, int dayOfWeek) {
    // Adding zero days recomputes dayOfWeek from the date, so a wrong or unset value in the input
    // does no harm.
    const Platform::DateTime normal = AddDays(value, 0);
    // The added 7 keeps the remainder from going negative: from Monday (1) back to Saturday (6) is
    // (1 - 6 + 7) % 7 = 2 days.
    const int back = (normal.dayOfWeek - dayOfWeek + 7) % 7;
    return AddDays(normal, -back);
}

bool SameDate(const Platform::DateTime& a, const Platform::DateTime& b) {
    return a.day == b.day && a.month == b.month && a.year == b.year;
}

bool IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

bool IsValidDate(int day, int month, int year) {
    static constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be checked before it indexes kLengths.
    if (month < 1 || month > 12 || day < 1)
        return false;
    const int length = kLengths[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
    return day <= length;
}

bool IsValidTime(int hour, int minute, int second) {
    return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

int DayOfWeek(int day, int month, int year) {
    long long y = year;
    long long m = month;
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // at the year's end. For 1.1.2000, y is 1999 and m is 13, so julian is 1 + 428 + 730134 - 19 +
    // 4 + 1720997 = 2451545, and (2451545 + 1) % 7 = 6, a Saturday.
    if (m <= 2) {
        y -= 1;
        m += 12;
    }
    // floor(30.6001 * (m + 1)) in integers: 306001 * (m + 1) / 10000.
    const long long julian = day + FloorDiv(306001 * (m + 1), 10000) + FloorDiv(36525 * y, 100) -
                             FloorDiv(y, 100) + FloorDiv(y, 400) + 1720997;
    // The second remainder keeps the result in 0 to 6 when julian is negative.
    return static_cast<int>(((julian + 1) % 7 + 7) % 7);
}
