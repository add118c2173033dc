// The profile file on any bytes: loading never fails for a file that opens,
// keeps only profiles whose runs can be computed, the next run of each is
// not before now, and what the loader kept writes and reads back the same.
#include <string>

#include "FuzzFiles.h"
#include "FuzzSupport.h"
#include "Kiv/src/AutoSync/Calendar.h"
#include "Kiv/src/AutoSync/NextRunTime.h"
#include "Kiv/src/AutoSync/ProfileFile.h"
#include "Platform/Time/FileTime.h"

namespace {

Platform::DateTime FixedNow() {
    Platform::DateTime now;
    now.year = 2026;
    now.month = 12;
    now.day = 24;
    now.hour = 1;
    return now;
}

bool Usable(const RecurrencePattern& pattern) {
    const bool weekdaysFit = pattern.kind == RecurrenceKind::eWeekly
                                 ? (pattern.weekdays != 0 && (pattern.weekdays & ~kAllWeekdays) == 0)
                                 : pattern.weekdays == 0;
    return IsUsableEvery(pattern.kind, pattern.every) && weekdaysFit &&
           Platform::IsConvertibleDateTime(pattern.start) && pattern.start.milliseconds == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const fuzz::ScratchFolder& folder = fuzz::ScratchFolder::Get();
    folder.Write("autosync.dat", std::string_view(reinterpret_cast<const char*>(data), size));
    fuzz::Check(ProfileFilePath() == folder.Wide("autosync.dat"), "the profile file is elsewhere");
    ProfileList list;
    Win::ErrorHolder err;
    LoadProfiles(list, err);
    fuzz::Check(!err, "a profile file that opens failed to load");
    for (const AutoSyncProfile& profile : list) {
        fuzz::Check(Usable(profile.recurrence), "an unusable profile was kept");
        const Platform::DateTime next = NextRunTime(profile.recurrence, FixedNow());
        fuzz::Check(!IsEarlier(next, FixedNow()), "a next run lies before now");
        if (profile.recurrence.kind == RecurrenceKind::eWeekly)
            fuzz::Check(HasWeekday(profile.recurrence.weekdays, next.dayOfWeek),
                        "a weekly run is off its days");
    }
    fuzz::Check(ProfilesFromText(ProfileFileText(list)) == list, "saved profiles read back otherwise");
    return 0;
}
