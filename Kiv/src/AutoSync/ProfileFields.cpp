/*
 * Turns the text of single profile fields into numbers, dates and times with hand-written digit
 * loops. The two number parsers stop at the first character that is no digit and succeed with what
 * they have, while the date and time parsers share ParseTriple, which refuses stray characters.
 * Range checks run inside the loops, so a long run of digits fails before the accumulator can
 * overflow. The public functions write their output after the checks have passed, so a false
 * answer leaves the caller's value as it was.
 */
#include "Kiv/src/AutoSync/ProfileFields.h"

#include "Base/AsciiText.h"
#include "Kiv/src/AutoSync/Calendar.h"

namespace {

// Keeps each part small enough for the later casts to 16-bit date and time fields to lose nothing.
constexpr std::uint64_t kLargest16 = 0xFFFF;

// Splits "a?b?c" at the first two separators; each must be followed by at
// least one character, and every part may hold decimal digits only.
bool ParseTriple(std::string_view text, char separator, int parts[3]) {
    const std::size_t first = text.find(separator);
    if (first == std::string_view::npos || first + 1 >= text.size())
        return false;
    const std::size_t second = text.find(separator, first + 1);
    if (second == std::string_view::npos || second + 1 >= text.size())
        return false;
    const std::string_view pieces[3] = {text.substr(0, first), text.substr(first + 1, second - first - 1),
                                        text.substr(second + 1)};
    for (int i = 0; i < 3; ++i) {
        std::uint64_t value = 0;
        for (char c : pieces[i]) {
            if (c < '0' || c > '9')
                return false;
            value = value * 10 + static_cast<std::uint64_t>(c - '0');
            if (value > kLargest16)
                return false;
        }
        parts[i] = static_cast<int>(value);
    }
    return true;
}

}  // namespace

bool ParseChannelNumber(std::string_view text, std::uint32_t& value) {
    if (text.starts_with('+'))
        text.remove_prefix(1);
    std::uint64_t number = 0;
    for (char c : text) {
        const int digit = Win::HexDigitValue(static_cast<unsigned char>(c));
        if (digit < 0)
            break;
        number = number * 16 + static_cast<std::uint64_t>(digit);
        // The value is checked, not the length, so leading zeros are harmless.
        if (number > 0xFFFFFFFFu)
            return false;
    }
    value = static_cast<std::uint32_t>(number);
    return true;
}

bool ParseEveryNumber(std::string_view text, std::int32_t& value) {
    bool negative = false;
    if (text.starts_with('-') || text.starts_with('+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // The negative side reaches one further: "-2147483648" passes, "2147483648" fails.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t number = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        number = number * 10 + (c - '0');
        if (number > limit)
            return false;
    }
    // Negated while still 64 bits wide, as 2147483648 does not fit the result type before the sign
    // is applied.
    value = static_cast<std::int32_t>(negative ? -number : number);
    return true;
}

bool ParseStartDate(std::string_view text, Platform::DateTime& start) {
    int parts[3] = {};
    if (!ParseTriple(text, '.', parts) || !IsValidDate(parts[0], parts[1], parts[2]))
        return false;
    start.day = static_cast<std::uint16_t>(parts[0]);
    start.month = static_cast<std::uint16_t>(parts[1]);
    start.year = static_cast<std::uint16_t>(parts[2]);
    // Worked out from the date, since the text does not hold it; ReadWeekdays falls back on it.
    start.dayOfWeek = static_cast<std::uint16_t>(DayOfWeek(parts[0], parts[1], parts[2]));
    return true;
}

bool ParseStartTime(std::string_view text, Platform::DateTime& start) {
    int parts[3] = {};
    if (!ParseTriple(text, ':', parts) || !IsValidTime(parts[0], parts[1], parts[2]))
        return false;
    start.hour = static_cast<std::uint16_t>(parts[0]);
    start.minute = static_cast<std::uint16_t>(parts[1]);
    start.second = static_cast<std::uint16_t>(parts[2]);
    start.milliseconds = 0;
    return true;
}
