/*
 * Checks whether an interval suits its kind and compares two patterns field by field.
 */
#include "Kiv/src/AutoSync/RecurrencePattern.h"

bool IsUsableEvery(RecurrenceKind kind, std::int32_t every) {
    return every >= 1 || (kind == RecurrenceKind::eDaily && every == kEveryWeekday);
}

bool operator==(const RecurrencePattern& a, const RecurrencePattern& b) {
    // The comparison includes the day of the week and the milliseconds, so starts with the same
    // date and time still differ when one has its dayOfWeek unset.
    const Platform::DateTime& x = a.start;
    const Platform::DateTime& y = b.start;
    const bool sameStart = x.year == y.year && x.month == y.month && x.dayOfWeek == y.dayOfWeek &&
                           x.day == y.day && x.hour == y.hour && x.minute == y.minute &&
                           x.second == y.second && x.milliseconds == y.milliseconds;
    return a.kind == b.kind && sameStart && a.every == b.every && a.weekdays == b.weekdays;
}
