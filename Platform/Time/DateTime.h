#pragma once
// The platform's date-and-time record: eight 16-bit fields in this order.
// A plain value; it says nothing about whether the fields form a real date.

#include <cstdint>

namespace Platform {

struct DateTime {
    std::uint16_t year = 0;
    std::uint16_t month = 0;      // 1 = January
    std::uint16_t dayOfWeek = 0;  // 0 = Sunday
    std::uint16_t day = 0;        // of the month, from 1
    std::uint16_t hour = 0;
    std::uint16_t minute = 0;
    std::uint16_t second = 0;
    std::uint16_t milliseconds = 0;
};

}  // namespace Platform
