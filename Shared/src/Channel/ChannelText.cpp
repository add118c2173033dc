/*
 * Turns channel settings into readable "key: value" lines and back. One table pairs each key with
 * a function that writes its value and one that reads it; export, import and the setting of a
 * single value all run through it, so they share the same keys and rules. Import first collects
 * the lines by key and then applies them in table order. A reader that turns a value down leaves
 * that setting as it was. Expiry rules have a small grammar of their own, which works on words
 * split at blanks.
 */
#include "Shared/src/Channel/ChannelText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "Platform/Base/Assert.h"
#include "Shared/src/Channel/ChannelUrl.h"
#include "Shared/src/Channel/SizeInput.h"
#include "WinLib2/Text.h"
#include "WinLib2/TextLineReader.h"

namespace {

constexpr std::string_view kHeader = "KivChannelInfo10";
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";
constexpr std::string_view kBlanks = " \t";
constexpr const char* kDayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// ---- Words and trimming ---------------------------------------------------

std::string_view Trimmed(std::string_view text, std::string_view characters = kWhiteSpace) {
    std::size_t first = text.find_first_not_of(characters);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(characters) - first + 1);
}

// Splits like strtok: separators in a row count as one; none begin a token.
class Tokens {
public:
    explicit Tokens(std::string_view text) : _rest(text) {}

    // Tokens are views into the text given to the constructor, which must outlive them. A call
    // drops the token and one separator after it; further separators are skipped by the next call,
    // which may use a different set. When nothing is left the result is false and token keeps its
    // old value.
    bool Next(std::string_view separators, std::string_view& token) {
        std::size_t start = _rest.find_first_not_of(separators);
        if (start == std::string_view::npos) {
            _rest = {};
            return false;
        }
        std::size_t end = _rest.find_first_of(separators, start);
        token = _rest.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        _rest = end == std::string_view::npos ? std::string_view() : _rest.substr(end + 1);
        return true;
    }

private:
    std::string_view _rest;
};

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    Tokens tokens(text);
    for (std::string_view word; tokens.Next(kBlanks, word);)
        words.push_back(word);
    return words;
}

// ---- Numbers --------------------------------------------------------------

// The leading decimal integer (white space, an optional sign, digits; no
// digits give 0), held to the 32-bit signed range.
std::int32_t LeadingInteger(std::string_view text) {
    // find_first_not_of gives npos for a blank text; min turns that into the text's size, where
    // substr yields an empty view instead of throwing.
    text = text.substr(std::min(text.size(), text.find_first_not_of(kWhiteSpace)));
    bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        text.remove_prefix(1);
    std::int64_t magnitude = 0;
    // Capping at 2^31 in each round keeps a long run of digits from overflowing the 64-bit value.
    // The cap is one above INT32_MAX so that "-2147483648" comes out exact; the clamp below brings
    // "2147483648" down to 2147483647.
    for (std::size_t i = 0; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        magnitude = std::min<std::int64_t>(magnitude * 10 + (text[i] - '0'), std::int64_t{1} << 31);
    std::int64_t value = negative ? -magnitude : magnitude;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// A double cut to a whole number and held to the 32-bit signed range.
std::int32_t ClampedWhole(double value) {
    // The limits are tested first because converting a double outside the 32-bit range to an
    // integer is undefined in C++.
    if (value >= 2147483647.0)
        return INT32_MAX;
    if (value <= -2147483648.0)
        return INT32_MIN;
    return static_cast<std::int32_t>(value);
}

std::string UnsignedText(std::uint64_t value) {
    char digits[24];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, end);
}

std::string TwoDigits(std::uint8_t value) {
    return (value < 10 ? "0" : "") + UnsignedText(value);
}

// bytes / 1024 with six decimals, the last rounded half away from zero, as
// "%f" prints it on the systems that exchange these files (1000 gives
// 0.976563).
std::string KilobyteText(std::int32_t bytes) {
    std::uint64_t magnitude = bytes < 0 ? 0 - static_cast<std::uint64_t>(static_cast<std::int64_t>(bytes))
                                        : static_cast<std::uint64_t>(bytes);
    // For 1000 bytes, 1000000000 / 1024 is 976562 with a remainder of 512, exactly half, so it
    // rounds up to 976563. The largest product, 2^31 times a million, fits easily in 64 bits.
    std::uint64_t millionths = magnitude * 1'000'000 / 1024 + (magnitude * 1'000'000 % 1024 >= 512 ? 1 : 0);
    std::string fraction = UnsignedText(millionths % 1'000'000);
    // The zeros in front matter for small sizes: 1 byte is 977 millionths and must read 0.000977.
    return (bytes < 0 ? "-" : "") + UnsignedText(millionths / 1'000'000) + "." +
           std::string(6 - fraction.size(), '0') + fraction;
}

// ---- Setting values ----------------------------------------------------

std::string SizeValue(std::int32_t bytes) {
    return bytes == 0 ? "unlimited" : KilobyteText(bytes);
}

using NumberGetter = std::int32_t (ChannelInfo::*)() const;
using NumberSetter = void (ChannelInfo::*)(std::int32_t);

template <NumberGetter get>
std::string WriteNumber(const ChannelInfo& info) {
    return Win::DecimalText((info.*get)());
}

template <NumberSetter set>
void ReadLevel(std::string_view value, ChannelInfo& info) {
    // A negative level is turned down and the old one stays. A text without digits counts as 0 and
    // is stored as level 0.
    std::int32_t level = LeadingInteger(value);
    if (level >= 0)
        (info.*set)(level);
}

template <NumberGetter get>
std::string WriteSize(const ChannelInfo& info) {
    return SizeValue((info.*get)());
}

template <NumberSetter set>
void ReadSize(std::string_view value, ChannelInfo& info) {
    // Less than one byte would store 0, which means unlimited: such a value
    // is taken as no size, like 0 itself.
    std::int32_t bytes = ClampedWhole(SizeInputBytes(value));
    if (bytes != 0)
        (info.*set)(bytes);
}

template <std::uint32_t bit>
std::string WriteFlag(const ChannelInfo& info) {
    return info.HasFlags(bit) ? "yes" : "no";
}

template <std::uint32_t bit>
void ReadFlag(std::string_view value, ChannelInfo& info) {
    bool on = Win::EqualNoCase(value, std::string_view("yes")) || value == "1";
    info.SetFlags(bit, on ? FlagState::eOn : FlagState::eOff);
}

// A value without a host, or one the code page rejects, names no URL and
// leaves the one there. The host is that of the URL as stored: a typed host
// of a colon and digits (":80: x/") is a port there, and no host.
void ReadUrl(std::string_view value, ChannelInfo& info) {
    std::string normalized;
    if (!NormalizeChannelUrl(value, normalized) || SplitChannelUrl(normalized).host.empty())
        return;
    std::u16string url = Win::ToWide(normalized);
    if (!url.empty())
        info.SetUrl(url);
}

void ReadExpires(std::string_view value, ChannelInfo& info) {
    ExpireInfo rule = info.Expires();
    ParseExpireText(value, rule);
    info.SetExpires(rule);
}

// One row per setting. Keys must be lower case, since the import looks them up as written here in
// a map whose keys it has lower-cased. The functions are plain pointers, so a row can hold
// template instances or lambdas without captures.
struct TextSetting {
    std::string_view key;
    std::string (*write)(const ChannelInfo&);
    void (*read)(std::string_view value, ChannelInfo&);
};

// The settings in the order the file lists them.
const TextSetting kSettings[] = {
    {"name", [](const ChannelInfo& i) { return Win::ToNarrow(i.Name()); },
     [](std::string_view value, ChannelInfo& i) { i.SetName(Win::ToWide(value)); }},
    {"url", [](const ChannelInfo& i) { return Win::ToNarrow(i.Url()); }, ReadUrl},
    {"max-level", WriteNumber<&ChannelInfo::MaxLevel>, ReadLevel<&ChannelInfo::SetMaxLevel>},
    {"max-channel-size", WriteSize<&ChannelInfo::MaxChannelSize>, ReadSize<&ChannelInfo::SetMaxChannelSize>},
    {"images", WriteFlag<kFlagImages>, ReadFlag<kFlagImages>},
    {"off-site-images", WriteFlag<kFlagOffSiteImages>, ReadFlag<kFlagOffSiteImages>},
    {"max-image-size", WriteSize<&ChannelInfo::MaxImageSize>, ReadSize<&ChannelInfo::SetMaxImageSize>},
    {"files", WriteFlag<kFlagFiles>, ReadFlag<kFlagFiles>},
    {"max-file-size", WriteSize<&ChannelInfo::MaxFileSize>, ReadSize<&ChannelInfo::SetMaxFileSize>},
    {"off-site-links", WriteFlag<kFlagOffSiteLinks>, ReadFlag<kFlagOffSiteLinks>},
    {"max-off-site-level", WriteNumber<&ChannelInfo::MaxOffSiteLevel>,
     ReadLevel<&ChannelInfo::SetMaxOffSiteLevel>},
    {"new-links-only", WriteFlag<kFlagNewLinksOnly>, ReadFlag<kFlagNewLinksOnly>},
    {"new-links-only-level", WriteNumber<&ChannelInfo::NewLinksOnlyLevel>,
     ReadLevel<&ChannelInfo::SetNewLinksOnlyLevel>},
    {"expires", [](const ChannelInfo& i) { return ExpireText(i.Expires()); }, ReadExpires},
};

// ---- Expiry texts --------------------------------------------------------

void ParseInterval(const std::vector<std::string_view>& words, ExpireInfo& rule) {
    // words[0] is the keyword, so the amounts start at 1. The unit is the last character of a
    // word: "30m" adds 30 minutes, a bare "30" has no unit and adds nothing, and repeated units
    // add up. back() is valid because Words gives no empty words.
    std::uint64_t days = 0, hours = 0, minutes = 0;
    for (std::size_t i = 1; i < words.size(); ++i) {
        std::int32_t number = LeadingInteger(words[i]);
        if (number <= 0)
            continue;
        switch (words[i].back()) {
            case 'd':
            case 'D':
                days += static_cast<std::uint64_t>(number);
                break;
            case 'h':
            case 'H':
                hours += static_cast<std::uint64_t>(number);
                break;
            case 'm':
            case 'M':
                minutes += static_cast<std::uint64_t>(number);
                break;
        }
    }
    // The sums are kept in 16 bits.
    days %= 65536;
    hours %= 65536;
    minutes %= 65536;
    // "1d 2h 30m" gives (24 + 2) * 60 + 30 = 1590 minutes. The test follows the wrap, so "65536h"
    // alone counts as nothing and leaves the rule as it was.
    if (days > 0 || hours > 0 || minutes > 0)
        rule.SetInterval((days * 24 + hours) * 60 + minutes);
}

// One word of a weekly rule, "Mon-08:00"; false when it is not one.
bool ParseWeekWord(std::string_view word, int& weekday, WeekEntry& entry) {
    // The word is cut at "-" and its second part at ":". Anything after the minute's own part is
    // ignored, so "Mon-08:00:30" is read as Monday 08:00.
    Tokens parts(word);
    std::string_view day, time, hour, minute;
    if (!parts.Next("-", day) || !parts.Next("-", time))
        return false;
    Tokens clock(time);
    if (!clock.Next(":", hour) || !clock.Next(":", minute))
        return false;
    std::int32_t hourValue = LeadingInteger(hour);
    std::int32_t minuteValue = LeadingInteger(minute);
    // Checked before the casts to 8 bits below, where 256 would turn into 0.
    if (hourValue < 0 || hourValue > 23 || minuteValue < 0 || minuteValue > 59)
        return false;
    // The index is the day's place in Week, 0 for Sunday. Without a match it ends at 7, outside
    // the array, so callers must use weekday only when the result is true.
    for (weekday = 0; weekday < 7; ++weekday) {
        if (Win::EqualNoCase(day, std::string_view(kDayNames[weekday]))) {
            entry =
                WeekEntry{1, static_cast<std::uint8_t>(hourValue), static_cast<std::uint8_t>(minuteValue)};
            return true;
        }
    }
    return false;
}

void ParseWeek(const std::vector<std::string_view>& words, ExpireInfo& rule) {
    Week week;
    // Days the text does not name stay disabled, whatever the old rule said. Words that do not
    // parse are skipped, a day named twice keeps its last time, and "Week" alone gives a rule with
    // no enabled day.
    week.fill(WeekEntry{0, 0, 0});
    for (std::size_t i = 1; i < words.size(); ++i) {
        int weekday = 0;
        WeekEntry entry;
        if (ParseWeekWord(words[i], weekday, entry))
            week[weekday] = entry;
    }
    rule.SetWeek(week);
}

}  // namespace

std::string ExpireText(const ExpireInfo& rule) {
    switch (rule.Kind()) {
        case ExpireKind::eNever:
            return "Never";
        case ExpireKind::eActiveSync:
            return "ActiveSync";
        case ExpireKind::eInterval: {
            // 1830 minutes give 1 day with 390 minutes over, hence 6 hours and 30 minutes:
            // "Interval 1d 6h 30m". Parts that are 0 are written too.
            std::uint64_t minutes = rule.IntervalMinutes();
            return "Interval " + UnsignedText(minutes / 1440) + "d " + UnsignedText(minutes % 1440 / 60) +
                   "h " + UnsignedText(minutes % 60) + "m";
        }
        case ExpireKind::eWeek: {
            std::string text = "Week ";
            const char* separator = "";
            for (std::size_t day = 0; day < rule.Days().size(); ++day) {
                const WeekEntry& entry = rule.Days()[day];
                if (!entry.IsEnabled())
                    continue;
                text += separator + std::string(kDayNames[day]) + "-" + TwoDigits(entry.hour) + ":" +
                        TwoDigits(entry.minute);
                separator = " ";
            }
            return text;
        }
    }
    Assert(rule.Kind() >= ExpireKind::eNever && rule.Kind() <= ExpireKind::eWeek);
    return {};
}

void ParseExpireText(std::string_view text, ExpireInfo& rule) {
    std::vector<std::string_view> words = Words(text);
    if (words.empty())
        return;
    if (Win::EqualNoCase(words[0], std::string_view("Never")))
        rule.SetNever();
    else if (Win::EqualNoCase(words[0], std::string_view("ActiveSync")))
        rule.SetActiveSync();
    else if (Win::EqualNoCase(words[0], std::string_view("Interval")))
        ParseInterval(words, rule);
    else if (Win::EqualNoCase(words[0], std::string_view("Week")))
        ParseWeek(words, rule);
}

std::string ChannelTextOf(const ChannelInfo& info) {
    std::string text(kHeader);
    text += kLineEnd;
    for (const TextSetting& setting : kSettings) {
        text += setting.key;
        text += ": ";
        text += setting.write(info);
        text += kLineEnd;
    }
    return text;
}

void ExportChannelText(const ChannelInfo& info, Win::File& file, Win::ErrorHolder& err) {
    std::string text = ChannelTextOf(info);
    file.WriteX(text.data(), static_cast<std::uint32_t>(text.size()), err);
}

bool ApplyChannelSetting(std::string_view key, std::string_view value, ChannelInfo& info) {
    for (const TextSetting& setting : kSettings) {
        if (Win::EqualNoCase(Trimmed(key), setting.key)) {
            setting.read(Trimmed(value), info);
            // True says only that the key is known; the reader may still have turned the value
            // down.
            return true;
        }
    }
    return false;
}

void ImportChannelText(Win::File& file, ChannelInfo& info, Win::ErrorHolder& err) {
    Win::TextLineReader reader(file);
    std::string line;
    if (!reader.ReadLine(line) || !Win::EqualNoCase(Trimmed(line), kHeader)) {
        Win::RaiseFixedError(err, kUnknownFileFormat);
        return;
    }
    std::map<std::string, std::string> values;  // by lower-case key; a later line wins
    while (reader.ReadLine(line)) {
        std::string_view content = Trimmed(line);
        // Only the first colon separates, so the value in "expires: Week Mon-08:00" keeps its own
        // colon. Lines without a colon are skipped.
        std::size_t colon = content.find(':');
        if (colon == std::string_view::npos)
            continue;
        // The values in the map are copies, which they must be, as the views point into line and
        // the next ReadLine replaces its text.
        values[Win::AsciiLowerCase(Trimmed(content.substr(0, colon)))] = Trimmed(content.substr(colon + 1));
    }
    // Running through the table and not the map applies the settings in a fixed order, whatever
    // the order of the lines, and keys the table does not have drop out.
    for (const TextSetting& setting : kSettings) {
        auto value = values.find(std::string(setting.key));
        if (value != values.end())
            ApplyChannelSetting(setting.key, value->second, info);
    }
}
