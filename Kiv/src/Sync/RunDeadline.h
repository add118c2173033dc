#pragma once
// The run time limit of a synchronization: a moment in the system's time
// (UTC) after which no further channel is started. Computed exactly through
// the file-time representation; compared field by field from the year to
// the second. Values only; thread-safe.

#include <cstdint>

#include "Platform/Time/DateTime.h"

// The system time (UTC) now.
Platform::DateTime SystemTimeNow();

// start plus minutes (which may be negative); clamped to the times a file
// time can hold.
Platform::DateTime DeadlineAfter(const Platform::DateTime& start, std::int32_t minutes);

// Whether a is later than b by year, month, day, hour, minute and second;
// the day of week and the milliseconds are not compared.
bool IsLaterThan(const Platform::DateTime& a, const Platform::DateTime& b);
