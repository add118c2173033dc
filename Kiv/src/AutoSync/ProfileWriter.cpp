/*
 * Builds the profile file's text by appending element after element to one string in a fixed
 * order. ProfileText uses the Append helpers for channels, recurrence and connection, and
 * ProfileFileText sets the profiles between the first and last line. Tags and type words must
 * match those that ProfileReader.cpp looks up, or the reader drops the profile or loses the value.
 * SaveProfiles writes the same pieces one by one instead of calling ProfileFileText.
 */
#include "Kiv/src/AutoSync/ProfileWriter.h"

#include "Base/AsciiText.h"
#include "Kiv/src/AutoSync/NameEscape.h"
#include "Platform/CodePage/CodePage.h"

namespace {

// Indexed by day number, in the same order as the reader's kDayNames.
constexpr const char* kDayTags[7] = {"<sun/>", "<mon/>", "<tue/>", "<wed/>", "<thu/>", "<fri/>", "<sat/>"};

std::string NameText(const std::u16string& name) {
    // Escaped as UTF-16 and then converted to the code page, the reverse of the reader's NameOf.
    return Platform::WideToAnsi(EscapedName(name));
}

std::string ChannelText(ChannelId id) {
    return Platform::WideToAnsi(ChannelIdText(id));
}

const char* KindWord(RecurrenceKind kind) {
    switch (kind) {
        case RecurrenceKind::eHourly:
            return "hourly";
        case RecurrenceKind::eDaily:
            return "daily";
        case RecurrenceKind::eWeekly:
            break;
    }
    // Weekly leaves the switch to end here, as would a value outside the enumeration, so every
    // path returns a word.
    return "weekly";
}

void AppendChannels(const AutoSyncProfile& profile, std::string& text) {
    text += "  <channels-to-sync>\r\n";
    for (ChannelId id : profile.channels)
        text += "    <channel>" + ChannelText(id) + "</channel>\r\n";
    text += "  </channels-to-sync>\r\n";
}

void AppendStart(const Platform::DateTime& start, std::string& text) {
    // Day, month, year is the order ParseStartDate expects. The day of the week is left out, since
    // the reader derives it.
    text += "    <start-date>" + Win::DecimalText(start.day) + "." + Win::DecimalText(start.month) + "." +
            Win::DecimalText(start.year) + "</start-date>\r\n";
    // Milliseconds are not written and come back as 0.
    text += "    <start-time>" + Win::DecimalText(start.hour) + ":" + Win::DecimalText(start.minute) + ":" +
            Win::DecimalText(start.second) + "</start-time>\r\n";
}

void AppendRecurrence(const RecurrencePattern& pattern, std::string& text) {
    text += std::string("  <recurrence-pattern type=\"") + KindWord(pattern.kind) + "\">\r\n";
    AppendStart(pattern.start, text);
    // kEveryWeekday is -1, which ReadEvery would refuse as a number, so it is written as a word.
    if (pattern.kind == RecurrenceKind::eDaily && pattern.every == kEveryWeekday)
        text += "    <every>weekday</every>\r\n";
    else
        text += "    <every>" + Win::DecimalText(pattern.every) + "</every>\r\n";
    if (pattern.kind == RecurrenceKind::eWeekly) {
        text += "    <weekdays>";
        for (int day = 0; day < 7; ++day) {
            // Days come out from Sunday on: a set of 0x0A writes the mon and wed tags.
            if (HasWeekday(pattern.weekdays, day))
                text += kDayTags[day];
        }
        text += "</weekdays>\r\n";
    }
    text += "  </recurrence-pattern>\r\n";
}

void AppendConnection(const ConnectionSetting& connection, std::string& text) {
    if (connection.kind == ConnectionKind::eConnect) {
        // The white space around the name element does not matter, as ReadConnection uses only the
        // type attribute and that child.
        text += "  <connection type=\"connect\">    <connection-name>" + NameText(connection.name) +
                "</connection-name>\r\n  </connection>\r\n";
    } else {
        text += "  <connection type=\"always-connected\"></connection>\r\n";
    }
}

}  // namespace

std::string ProfileText(const AutoSyncProfile& profile) {
    std::string text = "<kiv-auto-sync-profile>\r\n";
    text += "  <name>" + NameText(profile.name) + "</name>\r\n";
    AppendChannels(profile, text);
    AppendRecurrence(profile.recurrence, text);
    AppendConnection(profile.connection, text);
    text += "</kiv-auto-sync-profile>\r\n";
    return text;
}

std::string ProfileFileText(const ProfileList& list) {
    std::string text = kProfileFileFirstLine;
    for (const AutoSyncProfile& profile : list)
        text += ProfileText(profile);
    text += kProfileFileLastLine;
    return text;
}
