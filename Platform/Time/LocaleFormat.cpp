/*
 * Writes a date or a time as text in the manner of the environment's locale, without touching the
 * process's global locale. Each call loads the locale, takes its strftime pattern and formats the
 * fields with it. For times, combined conversions are first spelled out, so that DropSeconds can
 * find the seconds and remove them together with their separator.
 */
#include "Platform/Time/LocaleFormat.h"

#include <langinfo.h>
#include <locale.h>
#include <time.h>

#include <vector>

#include "Platform/CodePage/CodePage.h"
#include "Platform/Time/FileTime.h"

namespace Platform {
namespace {

// The environment's time and character conventions; the plain C locale when
// the environment names one that is not installed.
class UserLocale {
public:
    UserLocale() {
        constexpr int kMask = LC_CTYPE_MASK | LC_TIME_MASK;
        // The empty name makes newlocale choose by the environment variables.
        _locale = newlocale(kMask, "", static_cast<locale_t>(0));
        if (!_locale)
            _locale = newlocale(kMask, "C", static_cast<locale_t>(0));
    }
    ~UserLocale() {
        if (_locale)
            freelocale(_locale);
    }
    UserLocale(const UserLocale&) = delete;
    UserLocale& operator=(const UserLocale&) = delete;

    // Copied into a string, because the text nl_langinfo_l returns may not outlive the locale.
    std::string Item(nl_item item) const { return _locale ? nl_langinfo_l(item, _locale) : ""; }

    std::u16string Format(const std::string& format, const tm& fields) const {
        if (!_locale || format.empty())
            return {};
        char text[256];
        // strftime_l returns 0 when the text does not fit, so an overlong result becomes empty
        // rather than cut off.
        std::size_t length = strftime_l(text, sizeof text, format.c_str(), &fields, _locale);
        return AnsiToWide(std::string_view(text, length));
    }

private:
    locale_t _locale = static_cast<locale_t>(0);
};

// One piece of a strftime format: a run of literal text or one conversion.
struct FormatPiece {
    std::string text;
    bool conversion = false;
};

// "%H:%M" gives "%H", ":" and "%M". No piece is empty, and joined in order they give the format
// back.
std::vector<FormatPiece> SplitFormat(std::string_view format) {
    std::vector<FormatPiece> pieces;
    std::size_t at = 0;
    while (at < format.size()) {
        std::size_t end = at;
        bool conversion = format[at] == '%';
        if (conversion) {
            // Flags, a width and an E or O modifier may stand before the conversion letter, so
            // "%-I" and "%OS" each stay one piece.
            end = format.find_first_not_of("_-0^#", at + 1);
            end = format.find_first_not_of("0123456789", end);
            if (end < format.size() && (format[end] == 'E' || format[end] == 'O'))
                ++end;
            // A format that ends in the middle of a conversion keeps the unfinished rest as its
            // last piece.
            end = end < format.size() ? end + 1 : format.size();
        } else {
            end = format.find('%', at);
            end = end == std::string_view::npos ? format.size() : end;
        }
        pieces.push_back({std::string(format.substr(at, end - at)), conversion});
        at = end;
    }
    return pieces;
}

bool IsSeconds(const FormatPiece& piece) {
    // Testing the last letter also catches forms such as "%OS" and "%-S".
    return piece.conversion && piece.text.back() == 'S';
}

bool IsLiteral(const std::vector<FormatPiece>& pieces, std::size_t index) {
    return index < pieces.size() && !pieces[index].conversion;
}

// Accepts ASCII punctuation and spaces. Letters and the bytes of non-ASCII characters fail, as
// such text is a unit word rather than a separator.
bool IsSeparator(const std::string& text) {
    for (char c : text) {
        bool punctuation = (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') ||
                           (c >= '{' && c <= '~');
        if (!punctuation && c != ' ')
            return false;
    }
    return true;
}

// Replaces each conversion named by from with to, once, leaving the rest.
std::string Spell(std::string_view format, std::string_view from, std::string_view to) {
    std::string spelled;
    for (const FormatPiece& piece : SplitFormat(format))
        spelled += piece.conversion && piece.text == from ? std::string(to) : piece.text;
    return spelled;
}

tm FieldsOf(const DateTime& time) {
    tm fields{};
    fields.tm_year = time.year - 1900;
    fields.tm_mon = time.month - 1;
    fields.tm_mday = time.day;
    fields.tm_hour = time.hour;
    fields.tm_min = time.minute;
    fields.tm_sec = time.second;
    std::uint64_t fileTime = 0, yearStart = 0;
    // The results are not checked here, so callers must have passed time through
    // IsConvertibleDateTime.
    SystemTimeToFileTime(time, fileTime);
    SystemTimeToFileTime(DateTime{time.year, 1, 0, 1}, yearStart);
    DateTime exact;
    FileTimeToSystemTime(fileTime, exact);
    // The weekday is worked out from the date, since time.dayOfWeek is not validated and may be
    // wrong.
    fields.tm_wday = exact.dayOfWeek;
    // Whole days since January 1st at midnight: February 1st at 10:00 gives 31.
    fields.tm_yday = static_cast<int>((fileTime - yearStart) / kFileTimeUnitsPerDay);
    // Negative means that it is not known whether summer time applies.
    fields.tm_isdst = -1;
    return fields;
}

}  // namespace

std::string DropSeconds(std::string_view format) {
    std::vector<FormatPiece> pieces = SplitFormat(Spell(format, "%T", "%H:%M:%S"));
    std::vector<bool> dropped(pieces.size(), false);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (!IsSeconds(pieces[i]))
            continue;
        dropped[i] = true;
        // A separator before the seconds goes with them: "%H:%M:%S %p" becomes "%H:%M %p".
        // Otherwise the literal after them goes, so in a format with unit words the word for
        // seconds disappears and the one for minutes stays.
        if (i > 0 && IsLiteral(pieces, i - 1) && !dropped[i - 1] && IsSeparator(pieces[i - 1].text))
            dropped[i - 1] = true;
        else if (IsLiteral(pieces, i + 1))
            dropped[i + 1] = true;
    }
    std::string result;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (!dropped[i])
            result += pieces[i].text;
    return result;
}

std::u16string ShortDateText(const DateTime& time) {
    if (!IsConvertibleDateTime(time))
        return {};
    UserLocale user;
    return user.Format(user.Item(D_FMT), FieldsOf(time));
}

std::u16string ShortTimeText(const DateTime& time) {
    if (!IsConvertibleDateTime(time))
        return {};
    UserLocale user;
    std::string format = user.Item(T_FMT);
    // T_FMT may itself be written with %X, %r or %T (de_DE uses "%T").
    format = Spell(format, "%X", "%H:%M:%S");
    // A locale without a 12-hour format gets the spelled-out default. DropSeconds runs last, so
    // that it also sees seconds brought in by these replacements.
    format = Spell(format, "%r", user.Item(T_FMT_AMPM).empty() ? "%I:%M:%S %p" : user.Item(T_FMT_AMPM));
    return user.Format(DropSeconds(format), FieldsOf(time));
}

}  // namespace Platform
