/*
 * Turns combo box indices into every-values and back, and builds the finished pattern from the
 * selected tab alone, so that entries left on the other tabs have no effect on it.
 */
#include "Kiv/src/AutoSyncDialogs/RecurrenceChoices.h"

#include <algorithm>

namespace {

Platform::DateTime StartOf(const RecurrenceInput& input) {
    Platform::DateTime start;
    start.year = input.date.year;
    start.month = input.date.month;
    // Taken from the picker, not worked out from the date; FinishedPattern falls back on it for a
    // weekly pattern without days.
    start.dayOfWeek = input.date.dayOfWeek;
    start.day = input.date.day;
    start.hour = input.time.hour;
    start.minute = input.time.minute;
    start.second = input.time.second;
    start.milliseconds = 0;
    return start;
}

}  // namespace

int ChoiceIndex(std::span<const std::int32_t> choices, std::int32_t every) {
    const auto found = std::find(choices.begin(), choices.end(), every);
    return found == choices.end() ? 0 : static_cast<int>(found - choices.begin());
}

// choices must not be empty: an index outside, such as -1, reads its front.
std::int32_t ChoiceAt(std::span<const std::int32_t> choices, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= choices.size())
        return choices.front();
    return choices[static_cast<std::size_t>(index)];
}

RecurrencePattern FinishedPattern(const RecurrenceInput& input) {
    RecurrencePattern pattern;
    pattern.kind = input.kind;
    pattern.start = StartOf(input);
    pattern.weekdays = 0;
    switch (input.kind) {
        case RecurrenceKind::eHourly:
            pattern.every = input.hours;
            break;
        case RecurrenceKind::eDaily:
            // kEveryWeekday takes the place of a day count, so days is ignored while everyWeekday
            // is set.
            pattern.every = input.everyWeekday ? kEveryWeekday : input.days;
            break;
        case RecurrenceKind::eWeekly:
            pattern.every = input.weeks;
            pattern.weekdays = static_cast<std::uint8_t>(input.weekdays & kAllWeekdays);
            if (pattern.weekdays == 0)
                pattern.weekdays = WeekdayBit(pattern.start.dayOfWeek % 7);
            break;
    }
    return pattern;
}
