#pragma once
// The device's local time now, from the C library's clock and time zone.
// Thread-safe.

#include "Platform/Time/DateTime.h"

namespace Platform {

// Local date and time now, day of week and milliseconds filled in.
DateTime LocalTimeNow();

}  // namespace Platform
