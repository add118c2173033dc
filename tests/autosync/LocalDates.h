#pragma once
// Local dates for the schedule tests, and their text in failure messages.

#include <string>

#include "Platform/Time/DateTime.h"

namespace test {

// The day of the week is set to a value out of range on purpose: results
// must get theirs from the calendar, not from the input.
inline Platform::DateTime Local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    Platform::DateTime value;
    value.year = static_cast<std::uint16_t>(year);
    value.month = static_cast<std::uint16_t>(month);
    value.dayOfWeek = 0xFF;
    value.day = static_cast<std::uint16_t>(day);
    value.hour = static_cast<std::uint16_t>(hour);
    value.minute = static_cast<std::uint16_t>(minute);
    value.second = static_cast<std::uint16_t>(second);
    return value;
}

// "5.3.2004 7:05:00 Fri", with the day of the week the record holds.
inline std::string DateText(const Platform::DateTime& value) {
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    char text[64];
    std::snprintf(text, sizeof text, "%u.%u.%u %u:%02u:%02u.%03u %s", value.day, value.month, value.year,
                  value.hour, value.minute, value.second, value.milliseconds,
                  value.dayOfWeek < 7 ? kDays[value.dayOfWeek] : "?");
    return text;
}

}  // namespace test
