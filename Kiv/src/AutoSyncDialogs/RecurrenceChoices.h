#pragma once
// What page II of the profile wizard offers and how its choices become a
// recurrence: the every-values of its three combo boxes and the pattern
// that "Finish" makes. Pure functions.

#include <cstdint>
#include <span>

#include "Kiv/src/AutoSync/RecurrencePattern.h"
#include "Platform/Time/DateTime.h"

inline constexpr std::int32_t kHourChoices[] = {1, 2, 3, 4, 5, 6, 12};
inline constexpr std::int32_t kDayChoices[] = {1, 2, 3, 4, 5, 10, 20};
inline constexpr std::int32_t kWeekChoices[] = {1, 2, 3, 4, 5, 10, 20};

// The index of every among choices, 0 (the first) when it is not there.
int ChoiceIndex(std::span<const std::int32_t> choices, std::int32_t every);
// The value at index, the first when index lies outside.
std::int32_t ChoiceAt(std::span<const std::int32_t> choices, int index);

// What page II shows when "Finish" is pressed.
struct RecurrenceInput {
    RecurrenceKind kind = RecurrenceKind::eWeekly;  // the selected tab
    Platform::DateTime date;                        // the date picker's
    Platform::DateTime time;                        // the time picker's
    std::int32_t hours = 1;                         // the chosen entries
    std::int32_t days = 1;
    bool everyWeekday = false;  // daily: "Every weekday" checked
    std::int32_t weeks = 1;
    std::uint8_t weekdays = 0;  // the checked day buttons
};

// The pattern that "Finish" makes: the picked date with the picked time of
// day (milliseconds 0), and the selected tab's every-value and days; a
// weekly pattern without a checked day runs on the start's day of the week.
RecurrencePattern FinishedPattern(const RecurrenceInput& input);
