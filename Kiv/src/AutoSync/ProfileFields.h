#pragma once
// The number forms of the profile file's fields. Each answers false when
// the text is not of its form. Pure functions.

#include <cstdint>
#include <string_view>

#include "Platform/Time/DateTime.h"

// Optional "+", then hexadecimal digits of either case, up to the first
// other character; no digits is 0. False when the value passes 32 bits.
bool ParseChannelNumber(std::string_view text, std::uint32_t& value);

// Optional "-" or "+", then decimal digits, up to the first other
// character; no digits is 0. False when the value leaves 32 bits signed.
bool ParseEveryNumber(std::string_view text, std::int32_t& value);

// "D.M.Y": two dots, each followed by something, three parts of decimal
// digits only (an empty part is 0), each within 16 bits, a valid date.
// Sets day, month, year and the day of the week.
bool ParseStartDate(std::string_view text, Platform::DateTime& start);

// "H:M:S" under the same rules, a valid time. Sets hour, minute, second
// and milliseconds 0.
bool ParseStartTime(std::string_view text, Platform::DateTime& start);
