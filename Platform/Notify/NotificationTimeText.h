#pragma once
// The text form of a notification's start in the database and on the
// agent's command line: "YYYY-MM-DD HH:MM:SS", with ".mmm" when the
// milliseconds are not 0. Pure functions.

#include <string>
#include <string_view>

#include "Platform/Time/DateTime.h"

namespace Platform {

std::string NotificationTimeText(const DateTime& time);

// Reads text in that form ("T" may stand for the blank); the day of week is
// filled in. False (time unchanged) when text is not in that form or names
// no convertible date and time.
bool ParseNotificationTime(std::string_view text, DateTime& time);

}  // namespace Platform
