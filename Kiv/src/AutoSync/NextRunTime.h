#pragma once
// The local date and time of a profile's next run. Pure function.

#include "Kiv/src/AutoSync/RecurrencePattern.h"
#include "Platform/Time/DateTime.h"

// The next run of pattern after now (its start when that is now or later),
// with the start's time of day. Hourly and daily runs lie on the grid of
// every hours or days from the start (every weekday: the next Monday to
// Friday on the daily grid). A weekly run lies on a set day, found by a walk
// from the start's day of the week in now's run week up to that week's
// Saturday, else in the run week every weeks later. pattern must have a
// usable every and, for weekly, a week-day set; its start and now must
// convert to file times (Calendar.h). A pattern that breaks this gets a
// result, never a hang.
Platform::DateTime NextRunTime(const RecurrencePattern& pattern, const Platform::DateTime& now);
