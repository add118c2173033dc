#pragma once
// A date and time in the platform's record (year, month, day of week, day,
// hour, minute, second, millisecond) with a validity flag; used for the
// local time of a channel's last synchronization. A plain value; copies are
// independent. Not synchronized.

#include <cstdint>
#include <string>

#include "Platform/Time/DateTime.h"

enum class TimeValidity { eNotValid, eValid };

class SystemTime {
public:
    // Not valid, every one of the 16 bytes of the record 0xFF.
    SystemTime();
    SystemTime(const Platform::DateTime& fields, TimeValidity validity);

    // The device's local time now, valid.
    static SystemTime Now();

    bool IsValid() const { return _valid; }
    const Platform::DateTime& Fields() const { return _fields; }

    // The time in 100-nanosecond units since 1601; false (and 0) when the
    // fields are not a real date and time. Validity is not looked at.
    bool ToFileTime(std::uint64_t& fileTime) const;

private:
    Platform::DateTime _fields;
    bool _valid = false;
};

// "Last sync:  " with the user's short date, ", " and the user's time
// without seconds; "Last sync:  not available" when lastSync is not valid or
// its fields are not a real date.
std::u16string LastSyncText(const SystemTime& lastSync);

// "Age:  " with the whole days, hours, minutes and seconds from lastSync to
// now ("2d 5m 3s"; days, hours and minutes only when not 0);
// "Age:  not available" when lastSync is not valid or not a real date,
// "Age:  ehm, causality problem" when lastSync is later than now. now must
// be valid and a real date (consistency check).
std::u16string AgeText(const SystemTime& lastSync, const SystemTime& now);
