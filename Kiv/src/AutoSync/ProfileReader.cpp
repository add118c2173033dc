/*
 * Builds profiles from a parsed element tree and checks each value on the way. ProfilesFromTree
 * tries every child of the root with ReadProfile, which looks up the four required parts and hands
 * each to its own reader; a false answer drops that profile but not its neighbours. Parts are
 * found by name, so their order in the file does not matter. Inside a recurrence the kind and
 * start are read first, because the every and week-day readers depend on them.
 */
#include "Kiv/src/AutoSync/ProfileReader.h"

#include "Kiv/src/AutoSync/NameEscape.h"
#include "Kiv/src/AutoSync/ProfileFields.h"
#include "Platform/CodePage/CodePage.h"
#include "Platform/Time/FileTime.h"

namespace {

// The index is the day number that WeekdayBit takes, 0 for Sunday.
constexpr const char* kDayNames[7] = {"sun", "mon", "tue", "wed", "thu", "fri", "sat"};

std::u16string NameOf(const XmlElement& element) {
    return Platform::AnsiToWide(UnescapedName(element.text));
}

bool ReadChannels(const XmlElement& element, std::vector<ChannelId>& channels) {
    for (const auto& child : element.children) {
        // Other elements are skipped, but one channel number out of form rejects the whole
        // profile.
        if (child->name != "channel")
            continue;
        ChannelId id = 0;
        if (!ParseChannelNumber(child->text, id))
            return false;
        channels.push_back(id);
    }
    return true;
}

bool ReadKind(const XmlElement& element, RecurrenceKind& kind) {
    const std::string* type = element.Attribute("type");
    if (!type)
        return false;
    if (*type == "hourly")
        kind = RecurrenceKind::eHourly;
    else if (*type == "daily")
        kind = RecurrenceKind::eDaily;
    else if (*type == "weekly")
        kind = RecurrenceKind::eWeekly;
    else
        return false;
    return true;
}

bool ReadStart(const XmlElement& element, Platform::DateTime& start) {
    const XmlElement* date = element.Child("start-date");
    const XmlElement* time = element.Child("start-time");
    // The conversion check comes last because it needs both the date and the time filled in.
    return date && time && ParseStartDate(date->text, start) && ParseStartTime(time->text, start) &&
           Platform::IsConvertibleDateTime(start);
}

bool ReadEvery(const XmlElement& element, RecurrencePattern& pattern) {
    const XmlElement* every = element.Child("every");
    if (!every)
        return false;
    if (pattern.kind == RecurrenceKind::eDaily && every->text == "weekday") {
        pattern.every = kEveryWeekday;
        return true;
    }
    // The lower bound also refuses "-1", so kEveryWeekday can come only from the word above. For
    // hourly or weekly, "weekday" has no leading digits, parses as 0 and fails here.
    return ParseEveryNumber(every->text, pattern.every) && pattern.every >= 1;
}

bool ReadWeekdays(const XmlElement& element, RecurrencePattern& pattern) {
    const XmlElement* weekdays = element.Child("weekdays");
    if (!weekdays)
        return false;
    pattern.weekdays = 0;
    for (const auto& child : weekdays->children) {
        int day = 0;
        while (day < 7 && child->name != kDayNames[day])
            ++day;
        if (day == 7)
            return false;
        // Mon and wed give 0x02 | 0x08 = 0x0A; a day named twice changes nothing.
        pattern.weekdays |= WeekdayBit(day);
    }
    // Keeps the rule that a weekly set is not empty: a start on a Wednesday, day 3, gives 0x08.
    if (pattern.weekdays == 0)
        pattern.weekdays = WeekdayBit(pattern.start.dayOfWeek);
    return true;
}

bool ReadRecurrence(const XmlElement& element, RecurrencePattern& pattern) {
    if (!ReadKind(element, pattern.kind) || !ReadStart(element, pattern.start) ||
        !ReadEvery(element, pattern))
        return false;
    if (pattern.kind != RecurrenceKind::eWeekly) {
        // Other kinds carry no days. A leftover set would make otherwise equal patterns differ in
        // operator==.
        pattern.weekdays = 0;
        return true;
    }
    return ReadWeekdays(element, pattern);
}

bool ReadConnection(const XmlElement& element, ConnectionSetting& connection) {
    const std::string* type = element.Attribute("type");
    if (!type)
        return false;
    if (*type == "always-connected") {
        connection = ConnectionSetting{};
        return true;
    }
    const XmlElement* name = element.Child("connection-name");
    if (*type != "connect" || !name)
        return false;
    connection.kind = ConnectionKind::eConnect;
    connection.name = NameOf(*name);
    return true;
}

}  // namespace

bool ReadProfile(const XmlElement& element, AutoSyncProfile& profile) {
    if (element.name != "kiv-auto-sync-profile")
        return false;
    const XmlElement* name = element.Child("name");
    const XmlElement* channels = element.Child("channels-to-sync");
    const XmlElement* recurrence = element.Child("recurrence-pattern");
    const XmlElement* connection = element.Child("connection");
    if (!name || !channels || !recurrence || !connection)
        return false;
    // Nothing is written until all four parts are found, so a profile that lacks one is left
    // untouched.
    profile.name = NameOf(*name);
    return ReadChannels(*channels, profile.channels) && ReadRecurrence(*recurrence, profile.recurrence) &&
           ReadConnection(*connection, profile.connection);
}

ProfileList ProfilesFromTree(const XmlElement* result) {
    ProfileList list;
    // When the input ends inside a profile, the result is the innermost element still open, whose
    // name fails this test, and the list stays empty.
    if (!result || result->name != "kiv-auto-sync-profiles")
        return list;
    for (const auto& child : result->children) {
        // Made anew for each child, since a failed ReadProfile leaves partial values and
        // ReadChannels appends to what is there.
        AutoSyncProfile profile = NewAutoSyncProfile(Platform::DateTime{});
        if (ReadProfile(*child, profile))
            list.push_back(std::move(profile));
    }
    return list;
}

ProfileList ProfilesFromText(std::string_view bytes) {
    XmlTreeReader reader;
    reader.Feed(bytes);
    return ProfilesFromTree(reader.Result());
}
