#pragma once
// The local date and time of a profile's next run. Pure function.

#include "Kiv/src/AutoSync/RecurrencePattern.h"
#include "Platform/Time/DateTime.h"

// The first run of pattern after now (or pattern's start when that is now or
// later), with the start's time of day. pattern must have a usable every
// and, for weekly, a week-day set; its start and now must convert to file
// times (Calendar.h). A pattern that breaks this gets a result, never a hang.
Platform::DateTime NextRunTime(const RecurrencePattern& pattern, const Platform::DateTime& now);
