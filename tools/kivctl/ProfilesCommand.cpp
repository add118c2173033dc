// kivctl profiles [--now TIME]: the schedule profiles with their next runs.

#include <string>

#include "Kiv/src/AutoSync/NextRunTime.h"
#include "Kiv/src/AutoSync/ProfileFile.h"
#include "Platform/Notify/NotificationTimeText.h"
#include "Platform/Time/LocalTime.h"
#include "WinLib2/Text.h"
#include "tools/kivctl/CommandList.h"
#include "tools/kivctl/Output.h"

namespace kivctl {
namespace {

// Indexed by the day number that HasWeekday takes, with 0 for Sunday, so the order of the names
// must not change.
constexpr const char16_t* kDayNames[7] = {u"sun", u"mon", u"tue", u"wed", u"thu", u"fri", u"sat"};

std::u16string Number(std::int32_t value) {
    return Win::ToWide(std::to_string(value));
}

// "hourly every 2", "daily every weekday", "weekly every 1 on mon thu".
std::u16string RecurrenceText(const RecurrencePattern& pattern) {
    // Hourly and daily patterns return from here; a weekly one breaks out to the code below, which
    // adds its days.
    switch (pattern.kind) {
        case RecurrenceKind::eHourly:
            return u"hourly every " + Number(pattern.every);
        case RecurrenceKind::eDaily:
            // kEveryWeekday is a special value of the same field that otherwise holds the
            // interval, so it is tested before the field is printed as a number.
            return u"daily every " + (pattern.every == kEveryWeekday ? u"weekday" : Number(pattern.every));
        case RecurrenceKind::eWeekly:
            break;
    }
    std::u16string text = u"weekly every " + Number(pattern.every) + u" on";
    // With every at 2 and days 1 and 4 set, the text becomes "weekly every 2 on mon thu".
    for (int day = 0; day < 7; ++day)
        if (HasWeekday(pattern.weekdays, day))
            text += std::u16string(u" ") + kDayNames[day];
    return text;
}

// Separates the identifiers with single blanks, so the tab stays the separator between columns; a
// profile without channels gives an empty column.
std::u16string ChannelsText(const AutoSyncProfile& profile) {
    std::u16string text;
    for (ChannelId id : profile.channels)
        text += (text.empty() ? u"" : u" ") + ChannelIdText(id);
    return text;
}

}  // namespace

// One line per profile in file order: name, next run after now (or TIME),
// recurrence, channel identifiers.
int RunProfiles(const Words& words) {
    Platform::DateTime now = Platform::LocalTimeNow();
    // The size is tested before the words are read, and now keeps the local time unless --now
    // replaces it.
    if (!words.empty() &&
        !(words.size() == 2 && words[0] == "--now" && Platform::ParseNotificationTime(words[1], now)))
        return ShowUsage("profiles");
    ProfileList profiles;
    Win::ErrorHolder err;
    LoadProfiles(profiles, err);
    if (err)
        return ReportError("Failed to load the profiles", err);
    for (const AutoSyncProfile& profile : profiles) {
        std::string next = Platform::NotificationTimeText(NextRunTime(profile.recurrence, now));
        PrintLine(profile.name + u"\t" + Win::ToWide(next) + u"\t" + RecurrenceText(profile.recurrence) +
                  u"\t" + ChannelsText(profile));
    }
    return eSuccess;
}

}  // namespace kivctl
