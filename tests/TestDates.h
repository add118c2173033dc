#pragma once
// Dates for the tests: a SystemTime from its fields.

#include "Shared/src/Channel/SystemTime.h"

namespace test {

// A valid SystemTime; the day of week is set to a wrong value on purpose,
// since nothing may rely on it.
inline SystemTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                     int milliseconds = 0) {
    Platform::DateTime fields;
    fields.year = static_cast<std::uint16_t>(year);
    fields.month = static_cast<std::uint16_t>(month);
    fields.dayOfWeek = 0xFF;
    fields.day = static_cast<std::uint16_t>(day);
    fields.hour = static_cast<std::uint16_t>(hour);
    fields.minute = static_cast<std::uint16_t>(minute);
    fields.second = static_cast<std::uint16_t>(second);
    fields.milliseconds = static_cast<std::uint16_t>(milliseconds);
    return SystemTime(fields, TimeValidity::eValid);
}

}  // namespace test
