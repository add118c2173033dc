/*
 * Turns an expiry rule into the short text of its settings row, and on a tap lets the host's
 * dialog edit a copy of the rule, which replaces the stored one only when the host answers yes.
 */
#include "Kiv/src/Dialogs/ExpiryOption.h"

#include "Base/AsciiText.h"

namespace {

constexpr const char16_t* kShortDayNames[7] = {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};

std::u16string IntervalText(std::uint64_t minutes) {
    // Zero parts are left out, except that a zero interval still gives "0m": 1470 minutes split
    // into 1, 0 and 30 and give "1d 30m".
    std::uint64_t days = minutes / 1440;
    std::uint64_t hours = minutes % 1440 / 60;
    minutes %= 60;
    std::u16string text = u"After ";
    if (days != 0)
        text += Win::DecimalTextW(static_cast<std::int64_t>(days)) + u"d ";
    if (hours != 0)
        text += Win::DecimalTextW(static_cast<std::int64_t>(hours)) + u"h ";
    if (minutes != 0 || (days == 0 && hours == 0))
        text += Win::DecimalTextW(static_cast<std::int64_t>(minutes)) + u"m ";
    return text + u"since the last sync";
}

// With no day enabled the text is empty; the days' times are not shown.
std::u16string WeekText(const Week& week) {
    std::u16string text;
    for (std::size_t day = 0; day < week.size(); ++day) {
        if (!week[day].IsEnabled())
            continue;
        if (!text.empty())
            text += u' ';
        text += kShortDayNames[day];
    }
    return text;
}

}  // namespace

std::u16string ExpiryDisplayText(const ExpireInfo& rule) {
    switch (rule.Kind()) {
        case ExpireKind::eActiveSync:
            return u"After ActiveSync";
        case ExpireKind::eInterval:
            return IntervalText(rule.IntervalMinutes());
        case ExpireKind::eWeek:
            return WeekText(rule.Days());
        case ExpireKind::eNever:
            break;
    }
    return u"Never";
}

bool ExpiryOption::Tap(OptionHost& host) {
    ExpireInfo rule = _rule;
    if (host.AskExpiry(rule))
        _rule = rule;
    return true;
}
