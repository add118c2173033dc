/*
 * Checks one typed key and value and, if the key takes the value, changes the channel's settings.
 * ApplyCheckedSetting trims both, finds the key's row in kForms and calls that row's checking
 * function; only a value that passes reaches a size setter or ApplyChannelSetting. The checking
 * functions answer yes or no and keep nothing, so it is the text, not a parsed number, that is
 * handed on. Each row also carries the wording shown on a refusal, so a check and its wording have
 * to change together.
 */
#include "tools/kivctl/SettingValue.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "Base/AsciiText.h"
#include "Shared/src/Channel/ChannelText.h"
#include "Shared/src/Channel/ChannelUrl.h"
#include "Shared/src/Channel/SizeInput.h"
#include "WinLib2/Text.h"

namespace kivctl {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr const char* kDayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// The result is a view into text, so it lives no longer than the caller's string. For " 5 M "
// first is 1 and the last non-blank is at 3, which gives the 3 characters "5 M".
std::string_view Trimmed(std::string_view text) {
    std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool Is(std::string_view text, std::string_view word) {
    return Win::EqualNoCase(text, word);
}

std::vector<std::string_view> BlankSeparatedWords(std::string_view text) {
    std::vector<std::string_view> words;
    for (std::size_t at = text.find_first_not_of(kBlanks); at != std::string_view::npos;
         at = text.find_first_not_of(kBlanks, at)) {
        // The last word has no blank after it: find_first_of answers npos and min turns that into
        // the end of the text. No word is ever empty, which IsIntervalPart needs for word.back().
        std::size_t end = std::min(text.size(), text.find_first_of(kBlanks, at));
        words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

// Only decimal digits, as a number from 0 to limit.
bool IsWholeNumber(std::string_view text, std::uint32_t limit, std::uint32_t& number) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    // A number too big for 32 bits comes back as an error, while 2147483648 still parses and is
    // refused by a limit of 2147483647. Leading zeros pass.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() && number <= limit;
}

bool IsName(std::string_view value) {
    return !value.empty();
}

bool IsUrl(std::string_view value) {
    std::string normalized;
    return NormalizeChannelUrl(value, normalized) && !SplitChannelUrl(value).host.empty();
}

bool IsLevel(std::string_view value) {
    std::uint32_t level = 0;
    return IsWholeNumber(value, std::numeric_limits<std::int32_t>::max(), level);
}

bool IsUnlimited(std::string_view value) {
    return Is(value, "unlimited");
}

// A number with an optional fraction, then blanks and a unit (B, k, kB, M,
// MB, G, GB in any case, kilobytes without one), of at least one byte and
// less than 2 GB.
bool IsSize(std::string_view value) {
    // For "1.5 M" number is "1.5" and unit is "M"; for "500" digits is npos, so number is the
    // whole text and the unit is empty, which kUnits lists.
    std::size_t digits = value.find_first_not_of("0123456789.");
    std::string_view number = value.substr(0, digits);
    if (number.empty() || number == "." || number.find('.') != number.rfind('.'))
        return false;
    std::string_view unit = Trimmed(value.substr(number.size()));
    static constexpr std::string_view kUnits[] = {"", "b", "k", "kb", "m", "mb", "g", "gb"};
    bool known = false;
    for (std::string_view candidate : kUnits)
        known = known || Is(unit, candidate);
    // The range is tested on the converted size, so "0" is refused here although its number and
    // unit are well formed.
    double bytes = SizeInputBytes(value);
    return known && bytes >= 1 && bytes <= std::numeric_limits<std::int32_t>::max();
}

bool IsSizeOrUnlimited(std::string_view value) {
    return IsUnlimited(value) || IsSize(value);
}

bool IsYesOrNo(std::string_view value) {
    return Is(value, "yes") || Is(value, "no") || value == "1" || value == "0";
}

// "2d", "3h", "30m": a positive count and its unit.
bool IsIntervalPart(std::string_view word) {
    std::uint32_t count = 0;
    char unit = Win::AsciiLower(word.back());
    // The unit's letter is cut off before the count is read, so "d" alone leaves an empty count
    // and is refused, as is "0h".
    return (unit == 'd' || unit == 'h' || unit == 'm') &&
           IsWholeNumber(word.substr(0, word.size() - 1), 65535, count) && count > 0;
}

// "Mon-08:00": a day's three letters, the hour and the minute.
bool IsWeekPart(std::string_view word) {
    std::size_t dash = word.find('-');
    std::size_t colon = word.find(':');
    // With the colon first, colon - dash - 1 would wrap round. For "Fri-17:30" dash is 3 and colon
    // is 6, so the hour is the 2 characters from position 4.
    if (dash == std::string_view::npos || colon == std::string_view::npos || colon < dash)
        return false;
    bool day = false;
    for (const char* name : kDayNames)
        day = day || Is(word.substr(0, dash), name);
    std::uint32_t hour = 0, minute = 0;
    return day && IsWholeNumber(word.substr(dash + 1, colon - dash - 1), 23, hour) &&
           IsWholeNumber(word.substr(colon + 1), 59, minute);
}

bool IsExpiry(std::string_view value) {
    std::vector<std::string_view> words = BlankSeparatedWords(value);
    if (words.empty())
        return false;
    if (Is(words[0], "Never") || Is(words[0], "ActiveSync"))
        return words.size() == 1;
    bool interval = Is(words[0], "Interval");
    if (!interval && !Is(words[0], "Week"))
        return false;
    for (std::size_t i = 1; i < words.size(); ++i)
        if (!(interval ? IsIntervalPart(words[i]) : IsWeekPart(words[i])))
            return false;
    // "Interval" or "Week" alone is refused: at least one part must follow.
    return words.size() > 1;
}

using SizeSetter = void (ChannelInfo::*)(std::int32_t);

struct SettingForm {
    std::string_view key;
    bool (*takes)(std::string_view value);
    std::string_view accepted;
    SizeSetter size = nullptr;  // sizes take "unlimited", stored as 0
};

constexpr std::string_view kLevels = "a whole number from 0 to 2147483647";
constexpr std::string_view kSizes =
    "\"unlimited\" or a size from 1 B to below 2 G, such as 500 (kilobytes), 640 B, 100 k or 1.5 M";
constexpr std::string_view kFlags = "yes or no";

// A row needs a size setter when its check accepts "unlimited"; without one the word itself would
// go to ApplyChannelSetting.
const SettingForm kForms[] = {
    {"name", IsName, "a name that is not empty"},
    {"url", IsUrl, "an http:// or https:// address with a host"},
    {"max-level", IsLevel, kLevels},
    {"max-channel-size", IsSizeOrUnlimited, kSizes, &ChannelInfo::SetMaxChannelSize},
    {"images", IsYesOrNo, kFlags},
    {"off-site-images", IsYesOrNo, kFlags},
    {"max-image-size", IsSizeOrUnlimited, kSizes, &ChannelInfo::SetMaxImageSize},
    {"files", IsYesOrNo, kFlags},
    {"max-file-size", IsSizeOrUnlimited, kSizes, &ChannelInfo::SetMaxFileSize},
    {"off-site-links", IsYesOrNo, kFlags},
    {"max-off-site-level", IsLevel, kLevels},
    {"new-links-only", IsYesOrNo, kFlags},
    {"new-links-only-level", IsLevel, kLevels},
    {"expires", IsExpiry,
     "Never, ActiveSync, \"Interval\" with counts such as 1d 6h 30m, or \"Week\" with times such as "
     "Mon-08:00 Fri-17:30"},
};

}  // namespace

ValueCheck ApplyCheckedSetting(std::string_view key, std::string_view value, ChannelInfo& settings,
                               std::string_view& accepted) {
    key = Trimmed(key);
    value = Trimmed(value);
    for (const SettingForm& form : kForms) {
        if (!Is(key, form.key))
            continue;
        if (!form.takes(value)) {
            accepted = form.accepted;
            return ValueCheck::eRefused;
        }
        // A typed "0" never gets here for a size, since IsSize wants at least one byte, so
        // "unlimited" is the one way to store 0 through this function.
        if (form.size && IsUnlimited(value))
            (settings.*form.size)(0);
        else
            ApplyChannelSetting(form.key, value, settings);
        return ValueCheck::eApplied;
    }
    return ValueCheck::eUnknownKey;
}

}  // namespace kivctl
