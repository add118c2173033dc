/*
 * Converts between an expiry rule and the texts and checks of the dialog's controls, without
 * touching a window. ChoiceOfRule fills the controls' contents from a rule, and RuleOfChoice makes
 * a rule from them, with SmallNumber reading the typed numbers. A week is built aside and checked
 * in full before the rule is changed.
 */
#include "Kiv/src/Dialogs/ExpiryChoice.h"

#include <algorithm>

#include "Base/AsciiText.h"

namespace {

constexpr const char16_t* kDayNames[7] = {u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                          u"Thursday", u"Friday", u"Saturday"};

std::u16string NumberText(std::uint64_t value) {
    return Win::DecimalTextW(static_cast<std::int64_t>(value));
}

// Empty texts are tested separately because SmallNumber reads them as 0, which would pass as
// midnight. Text after the digits is ignored: "12x" counts as 12.
bool IsValidTime(const DayTimeTexts& day) {
    return !day.hour.empty() && !day.minute.empty() && SmallNumber(day.hour) < 24 &&
           SmallNumber(day.minute) < 60;
}

// Days that are not checked are disabled with hour and minute 0.
bool WeekOfChoice(const ExpiryChoice& choice, Week& week, int& badDay) {
    for (std::size_t day = 0; day < week.size(); ++day) {
        const DayTimeTexts& texts = choice.week[day];
        if (!texts.checked) {
            week[day] = WeekEntry{0, 0, 0};
            continue;
        }
        if (!IsValidTime(texts)) {
            badDay = static_cast<int>(day);
            return false;
        }
        week[day] = WeekEntry{1, static_cast<std::uint8_t>(SmallNumber(texts.hour)),
                              static_cast<std::uint8_t>(SmallNumber(texts.minute))};
    }
    return true;
}

}  // namespace

unsigned SmallNumber(std::u16string_view text) {
    if (!text.empty() && text.front() == u'+')
        text.remove_prefix(1);
    unsigned value = 0;
    // The cap is applied at every digit, so a long number cannot overflow: "300" goes 3, 30, 255.
    // It also lets the result fit a byte.
    for (std::size_t i = 0; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min(value * 10 + static_cast<unsigned>(text[i] - u'0'), 255u);
    return value;
}

ExpiryChoice ChoiceOfRule(const ExpireInfo& rule) {
    ExpiryChoice choice;
    switch (rule.Kind()) {
        case ExpireKind::eInterval:
            choice.box = ExpiryBox::eInterval;
            // 1500 minutes give 1 day, 1 hour and 0 minutes: 1500 / 1440 is 1, the remaining 60 /
            // 60 is 1, and 1500 % 60 is 0.
            choice.days = NumberText(rule.IntervalMinutes() / 1440);
            choice.hours = NumberText(rule.IntervalMinutes() % 1440 / 60);
            choice.minutes = NumberText(rule.IntervalMinutes() % 60);
            break;
        case ExpireKind::eWeek:
            choice.box = ExpiryBox::eWeek;
            for (std::size_t day = 0; day < choice.week.size(); ++day) {
                const WeekEntry& entry = rule.Days()[day];
                // A day that is not enabled keeps its unchecked box and empty texts.
                if (entry.IsEnabled())
                    choice.week[day] = DayTimeTexts{true, NumberText(entry.hour), NumberText(entry.minute)};
            }
            break;
        case ExpireKind::eActiveSync:
            choice.box = ExpiryBox::eActiveSync;
            break;
        case ExpireKind::eNever:
            break;
    }
    return choice;
}

bool RuleOfChoice(const ExpiryChoice& choice, ExpireInfo& rule, int& badDay) {
    switch (choice.box) {
        case ExpiryBox::eInterval:
            // Parts need not stay below 24 or 60: 0 days, 30 hours and 0 minutes make 1800
            // minutes. With each part capped at 255, the sum is at most 382755.
            rule.SetInterval(SmallNumber(choice.days) * 1440 + SmallNumber(choice.hours) * 60 +
                             SmallNumber(choice.minutes));
            return true;
        case ExpiryBox::eWeek: {
            Week week;
            // On a bad day the local week is dropped, so the rule keeps its kind and its times.
            if (!WeekOfChoice(choice, week, badDay))
                return false;
            rule.SetWeek(week);
            return true;
        }
        case ExpiryBox::eActiveSync:
            rule.SetActiveSync();
            return true;
        case ExpiryBox::eNever:
            break;
    }
    rule.SetNever();
    return true;
}

const char16_t* DayName(int weekday) {
    return kDayNames[weekday];
}

// Weekday 1 gives a message ending in " (Monday)".
std::u16string InvalidTimeMessage(int weekday) {
    return std::u16string(u"The time part of one checked day of week contains invalid values") + u" (" +
           kDayNames[weekday] + u")";
}
