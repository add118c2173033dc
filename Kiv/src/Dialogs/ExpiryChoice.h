#pragma once
// What the expiry dialog's controls hold, and the rule they make: which of
// the four kind boxes is checked, the interval's day, hour and minute texts,
// and the checked days of the week with their hour and minute texts.
// Values only.

#include <array>
#include <string>
#include <string_view>

#include "Shared/src/Channel/ExpireInfo.h"

enum class ExpiryBox { eInterval, eWeek, eActiveSync, eNever };

struct DayTimeTexts {
    bool checked = false;
    std::u16string hour;
    std::u16string minute;
};

struct ExpiryChoice {
    ExpiryBox box = ExpiryBox::eNever;
    std::u16string days;
    std::u16string hours;
    std::u16string minutes;
    std::array<DayTimeTexts, 7> week;  // Sunday first
};

// An optional "+", then decimal digits up to the first other character,
// saturating at 255; no digits give 0.
unsigned SmallNumber(std::u16string_view text);

// The controls' contents for rule: its kind's box, an interval split into
// days, hours and minutes, a week's enabled days with their times (no
// leading zeros). Texts of parts the kind does not use are empty.
ExpiryChoice ChoiceOfRule(const ExpireInfo& rule);

// The rule the controls make. Yes with rule set. No when a checked day has
// an empty hour or minute, an hour of 24 or more or a minute of 60 or more:
// badDay is the first such day (0 for Sunday) and rule is unchanged.
bool RuleOfChoice(const ExpiryChoice& choice, ExpireInfo& rule, int& badDay);

// The full name of weekday (0 for Sunday to 6 for Saturday).
const char16_t* DayName(int weekday);

// The message for a bad time of weekday (0 for Sunday), ending with the
// day's full name in parentheses.
std::u16string InvalidTimeMessage(int weekday);
