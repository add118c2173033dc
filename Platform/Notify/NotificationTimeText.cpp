/*
 * Writes a date and time as fixed-width text and reads it back strictly. The parser moves one
 * position through the text, taking digits and separators in turn, then sends the fields through a
 * file time and back to check them and fill in the day of week.
 */
#include "Platform/Notify/NotificationTimeText.h"

#include <cstdio>

#include "Platform/Time/FileTime.h"

namespace Platform {
namespace {

// Reads exactly count decimal digits of text from position at on.
bool ReadDigits(std::string_view text, std::size_t& at, std::size_t count, std::uint16_t& value) {
    // Checked up front, so the loop cannot run past the end of the text. With at 17 and count 2,
    // the text needs at least 19 characters.
    if (at + count > text.size())
        return false;
    unsigned number = 0;
    for (std::size_t end = at + count; at < end; ++at) {
        if (text[at] < '0' || text[at] > '9')
            return false;
        number = number * 10 + static_cast<unsigned>(text[at] - '0');
    }
    // At most four digits are asked for, so the number is 9999 or less and fits. A failed read
    // leaves value untouched.
    value = static_cast<std::uint16_t>(number);
    return true;
}

bool ReadSeparator(std::string_view text, std::size_t& at, std::string_view allowed) {
    if (at >= text.size() || allowed.find(text[at]) == std::string_view::npos)
        return false;
    ++at;
    return true;
}

}  // namespace

std::string NotificationTimeText(const DateTime& time) {
    char text[40];
    int length = std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", time.year, time.month,
                               time.day, time.hour, time.minute, time.second);
    if (time.milliseconds != 0)
        std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length), ".%03u",
                      time.milliseconds);
    return text;
}

bool ParseNotificationTime(std::string_view text, DateTime& time) {
    DateTime read;
    std::size_t at = 0;
    bool parsed = ReadDigits(text, at, 4, read.year) && ReadSeparator(text, at, "-") &&
                  ReadDigits(text, at, 2, read.month) && ReadSeparator(text, at, "-") &&
                  ReadDigits(text, at, 2, read.day) && ReadSeparator(text, at, " T") &&
                  ReadDigits(text, at, 2, read.hour) && ReadSeparator(text, at, ":") &&
                  ReadDigits(text, at, 2, read.minute) && ReadSeparator(text, at, ":") &&
                  ReadDigits(text, at, 2, read.second);
    // The fraction must have exactly three digits: ".050" is 50 milliseconds, while ".5" is
    // refused.
    if (parsed && at < text.size())
        parsed = ReadSeparator(text, at, ".") && ReadDigits(text, at, 3, read.milliseconds);
    std::uint64_t fileTime = 0;
    // The position must have reached the end, so anything after the fraction makes the text
    // invalid.
    if (!parsed || at != text.size() || !SystemTimeToFileTime(read, fileTime))
        return false;
    return FileTimeToSystemTime(fileTime, time);
}

}  // namespace Platform
