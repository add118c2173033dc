/*
 * Checks the way between the texts and boxes of an expiry dialog and the ExpireInfo rule they
 * stand for. RuleOfChoice turns an ExpiryChoice into a rule or refuses it with the index of the
 * bad day, and ChoiceOfRule goes the other way. SmallNumber is the reading of digits that the
 * expected values rest on. The last test sends a week rule through both directions and expects it
 * back unchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "Kiv/src/Dialogs/ExpiryChoice.h"

namespace {

// Reading stops at the first character that is no digit, so 12x gives 12, while a leading space or
// minus gives 0 at once; a leading plus is allowed. Larger numbers stay at 255 instead of
// wrapping, so 256 does not become 0.
TEST(ExpiryChoice, SmallNumbersSaturateAt255) {
    const std::pair<std::u16string, unsigned> cases[] = {
        {u"", 0},      {u"7", 7},     {u"+7", 7},      {u"12x", 12}, {u"-3", 0},
        {u"255", 255}, {u"256", 255}, {u"99999", 255}, {u" 5", 0},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(SmallNumber(text), value) << std::string(text.begin(), text.end());
}

TEST(ExpiryChoice, IntervalBoxMakesAnIntervalOfTheThreeNumbers) {
    ExpiryChoice choice;
    choice.box = ExpiryBox::eInterval;
    ExpireInfo rule;
    int badDay = -1;
    ASSERT_TRUE(RuleOfChoice(choice, rule, badDay));
    EXPECT_EQ(rule.Kind(), ExpireKind::eInterval);
    EXPECT_EQ(rule.IntervalMinutes(), 0u);

    // 300 saturates to 255 days, so the rule holds 255 * 1440 + 120 + 5 = 367325 minutes.
    choice.days = u"300";
    choice.hours = u"2";
    choice.minutes = u"+5";
    ASSERT_TRUE(RuleOfChoice(choice, rule, badDay));
    EXPECT_EQ(rule.IntervalMinutes(), 255u * 1440 + 2 * 60 + 5);
    EXPECT_EQ(rule.Days()[0], ExpireInfo::kUnsetEntry);
}

TEST(ExpiryChoice, CheckedDaysNeedAValidTime) {
    struct Case {
        std::u16string hour;
        std::u16string minute;
        bool accepted;
    };
    // An empty hour or minute is refused although SmallNumber reads it as 0, so the check needs
    // the text as well as its number.
    const Case cases[] = {{u"23", u"59", true}, {u"0", u"0", true}, {u"24", u"0", false},
                          {u"0", u"60", false}, {u"", u"5", false}, {u"5", u"", false}};
    for (const Case& c : cases) {
        ExpiryChoice choice;
        choice.box = ExpiryBox::eWeek;
        choice.week[0] = DayTimeTexts{false, u"99", u"99"};  // unchecked days are not looked at
        choice.week[2] = DayTimeTexts{true, c.hour, c.minute};
        ExpireInfo rule;
        // A kind that differs from both the default and the week shows that a refused choice
        // leaves the rule as it was.
        rule.SetActiveSync();
        int badDay = -1;
        EXPECT_EQ(RuleOfChoice(choice, rule, badDay), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(badDay, 2);
            EXPECT_EQ(rule.Kind(), ExpireKind::eActiveSync);
            continue;
        }
        ASSERT_EQ(rule.Kind(), ExpireKind::eWeek);
        EXPECT_EQ(rule.Days()[2], (WeekEntry{1, static_cast<std::uint8_t>(SmallNumber(c.hour)),
                                             static_cast<std::uint8_t>(SmallNumber(c.minute))}));
        EXPECT_EQ(rule.Days()[0], (WeekEntry{0, 0, 0}));
    }
    EXPECT_EQ(InvalidTimeMessage(2),
              u"The time part of one checked day of week contains invalid values (Tuesday)");
    EXPECT_EQ(InvalidTimeMessage(0),
              u"The time part of one checked day of week contains invalid values (Sunday)");
    EXPECT_EQ(InvalidTimeMessage(6),
              u"The time part of one checked day of week contains invalid values (Saturday)");
}

TEST(ExpiryChoice, OtherBoxesMakeActiveSyncOrNever) {
    ExpiryChoice choice;
    choice.box = ExpiryBox::eActiveSync;
    ExpireInfo rule;
    int badDay = -1;
    ASSERT_TRUE(RuleOfChoice(choice, rule, badDay));
    EXPECT_EQ(rule.Kind(), ExpireKind::eActiveSync);
    // The rule still holds ActiveSync from the step before, so equality with a fresh ExpireInfo
    // shows that eNever resets it.
    choice.box = ExpiryBox::eNever;
    ASSERT_TRUE(RuleOfChoice(choice, rule, badDay));
    EXPECT_EQ(rule, ExpireInfo());
}

TEST(ExpiryChoice, ControlsStartFromTheRule) {
    ExpireInfo interval;
    // These 1650 minutes come to 1 day of 1440, 3 hours of 60 and 30 minutes left over.
    interval.SetInterval(1470 + 60 * 3);
    ExpiryChoice choice = ChoiceOfRule(interval);
    EXPECT_EQ(choice.box, ExpiryBox::eInterval);
    EXPECT_EQ(choice.days, u"1");
    EXPECT_EQ(choice.hours, u"3");
    EXPECT_EQ(choice.minutes, u"30");

    Week days;
    // RuleOfChoice gives zeros for unchecked days, so the entries start as zeros here, or the
    // comparison with the way back would fail.
    for (WeekEntry& entry : days)
        entry = WeekEntry{0, 0, 0};
    days[1] = WeekEntry{1, 8, 5};
    ExpireInfo week;
    week.SetWeek(days);
    choice = ChoiceOfRule(week);
    EXPECT_EQ(choice.box, ExpiryBox::eWeek);
    EXPECT_TRUE(choice.week[1].checked);
    EXPECT_EQ(choice.week[1].hour, u"8");
    EXPECT_EQ(choice.week[1].minute, u"5");
    EXPECT_FALSE(choice.week[0].checked);
    // An unchecked day shows empty texts, not its stored zeros.
    EXPECT_EQ(choice.week[0].hour, u"");

    ExpireInfo back;
    int badDay = -1;
    ASSERT_TRUE(RuleOfChoice(choice, back, badDay));
    EXPECT_EQ(back, week);

    ExpireInfo activeSync;
    activeSync.SetActiveSync();
    EXPECT_EQ(ChoiceOfRule(activeSync).box, ExpiryBox::eActiveSync);
    EXPECT_EQ(ChoiceOfRule(ExpireInfo()).box, ExpiryBox::eNever);
}

}  // namespace
