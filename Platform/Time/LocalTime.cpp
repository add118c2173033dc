/*
 * Reads the realtime clock once and splits that reading into local calendar fields and
 * milliseconds, so that the two belong to the same second.
 */
#include "Platform/Time/LocalTime.h"

#include <time.h>

namespace Platform {

DateTime LocalTimeNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    // When the local conversion fails, the fields are in UTC.
    if (!localtime_r(&now.tv_sec, &local))
        gmtime_r(&now.tv_sec, &local);
    DateTime time;
    // The C library counts years from 1900 and months from 0.
    time.year = static_cast<std::uint16_t>(local.tm_year + 1900);
    time.month = static_cast<std::uint16_t>(local.tm_mon + 1);
    time.dayOfWeek = static_cast<std::uint16_t>(local.tm_wday);
    time.day = static_cast<std::uint16_t>(local.tm_mday);
    time.hour = static_cast<std::uint16_t>(local.tm_hour);
    time.minute = static_cast<std::uint16_t>(local.tm_min);
    time.second = static_cast<std::uint16_t>(local.tm_sec > 59 ? 59 : local.tm_sec);  // a leap second
    time.milliseconds = static_cast<std::uint16_t>(now.tv_nsec / 1'000'000);
    return time;
}

}  // namespace Platform
