/*
 * Supplies a new profile's defaults and field-by-field equality; the overload without arguments
 * reads the clock and delegates to the other.
 */
#include "Kiv/src/AutoSync/AutoSyncProfile.h"

#include "Platform/Time/LocalTime.h"

AutoSyncProfile NewAutoSyncProfile(const Platform::DateTime& now) {
    AutoSyncProfile profile;
    profile.recurrence.kind = RecurrenceKind::eWeekly;
    profile.recurrence.start = now;
    profile.recurrence.every = 1;
    // Read from the record and not worked out from its date, so callers must have filled in
    // dayOfWeek.
    profile.recurrence.weekdays = WeekdayBit(now.dayOfWeek);
    return profile;
}

AutoSyncProfile NewAutoSyncProfile() {
    Platform::DateTime now = Platform::LocalTimeNow();
    now.milliseconds = 0;
    return NewAutoSyncProfile(now);
}

bool operator==(const AutoSyncProfile& a, const AutoSyncProfile& b) {
    return a.name == b.name && a.recurrence == b.recurrence && a.connection == b.connection &&
           a.channels == b.channels;
}
