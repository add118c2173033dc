#include <QTest>
#include <cstring>
#include <span>

#include "Kiv/src/AutoSyncDialogs/ProfileDialogIds.h"
#include "Kiv/src/AutoSyncDialogs/ProfilePageTwo.h"
#include "WinLib2/Qt/WidgetHandle.h"
#include "Platform/Time/LocalTime.h"
#include "ProfileDialogDriver.h"
#include "WinLib2/Window/Messages.h"

namespace profiledlg {
namespace {

constexpr int kHourly = 0;
constexpr int kDaily = 1;
constexpr int kWeekly = 2;
constexpr int kMonday = 1;
constexpr int kTuesday = 2;
constexpr int kThursday = 4;

const int kHourlyControls[] = {kHoursLabelId, kHoursId, kHoursUnitId};
const int kDailyControls[] = {kEveryDaysId, kDaysId, kDaysUnitId, kEveryWeekdayId};
const int kWeeklyControls[] = {kWeeksLabelId, kWeeksId, kWeeksUnitId, kWeekdayBarId};

// Whether exactly the controls of tab are visible.
void ExpectTabShown(Win::Dow dialog, int tab) {
    const std::pair<int, std::span<const int>> tabs[] = {
        {kHourly, kHourlyControls}, {kDaily, kDailyControls}, {kWeekly, kWeeklyControls}};
    for (const auto& [index, ids] : tabs) {
        for (int id : ids)
            EXPECT_EQ(dialog.Child(id).IsVisible(), index == tab) << "control " << id << " on tab " << tab;
    }
}

std::uint8_t Today() {
    return WeekdayBit(Platform::LocalTimeNow().dayOfWeek % 7);
}

class PageTwo : public ProfileDialogDriver {
protected:
    static AutoSyncProfile WithRecurrence(RecurrenceKind kind, std::int32_t every, std::uint8_t weekdays) {
        AutoSyncProfile profile = Profile(u"Morning", {1});
        profile.recurrence.kind = kind;
        profile.recurrence.every = every;
        profile.recurrence.weekdays = weekdays;
        return profile;
    }
};

TEST_F(PageTwo, AnHourlyProfileOpensOnItsTabWithItsHoursAndTodayOnTheWeekdayBar) {
    AutoSyncProfile profile = WithRecurrence(RecurrenceKind::eHourly, 12, 0);
    profile.recurrence.start = {2004, 3, 1, 1, 7, 5, 9, 0};
    WhenRunning([&](Win::Dow dialog) {
        EXPECT_EQ(dialog.Child(kProfileTitleId).Text(), u"Autosynchronization Profile - Part II");
        const Win::TabControl tabs = TabsOf(dialog);
        ASSERT_EQ(tabs.TabCount(), 3);
        EXPECT_EQ(tabs.TabText(kHourly), u"Hourly");
        EXPECT_EQ(tabs.TabText(kDaily), u"Daily");
        EXPECT_EQ(tabs.TabText(kWeekly), u"Weekly");
        EXPECT_EQ(tabs.CurrentSelection(), kHourly);
        ExpectTabShown(dialog, kHourly);
        const Win::ComboBox hours = ComboOf(dialog, kHoursId);
        ASSERT_EQ(hours.Count(), 7);
        EXPECT_EQ(hours.ItemText(hours.CurrentSelection()), u"12");
        EXPECT_EQ(ComboOf(dialog, kDaysId).CurrentSelection(), 0);
        EXPECT_TRUE(ButtonOf(dialog, kEveryDaysId).IsChecked());
        EXPECT_FALSE(ButtonOf(dialog, kEveryWeekdayId).IsChecked());
        EXPECT_EQ(ComboOf(dialog, kWeeksId).CurrentSelection(), 0);
        EXPECT_EQ(BarOf(dialog).Checked(), Today());
        const Platform::DateTime date = PickerOf(dialog, kStartDateId).Time();
        EXPECT_EQ(date.day, 1);
        EXPECT_EQ(date.month, 3);
        EXPECT_EQ(date.year, 2004);
        const Platform::DateTime time = PickerOf(dialog, kStartTimeId).Time();
        EXPECT_EQ(time.hour, 7);
        EXPECT_EQ(time.minute, 5);
        EXPECT_EQ(time.second, 9);
        TapTab(dialog, kWeekly);
        EXPECT_EQ(tabs.CurrentSelection(), kWeekly);
        ExpectTabShown(dialog, kWeekly);
        Screenshot(dialog, "profile-page-2-weekly");
        TapTab(dialog, kDaily);
        ExpectTabShown(dialog, kDaily);
        Press(dialog, Win::kIdCancel);
    });
    const AutoSyncProfile before = profile;
    EXPECT_FALSE(EditProfilePageII(Win::Dow(), profile));
    EXPECT_EQ(profile, before);
}

TEST_F(PageTwo, OpensEachKindWithItsOwnEntriesAndTheFirstForAnUnofferedValue) {
    struct Case {
        RecurrenceKind kind;
        std::int32_t every;
        std::uint8_t weekdays;
        int combo;
        std::u16string shown;
        bool everyWeekday;
    };
    const Case cases[] = {
        {RecurrenceKind::eHourly, 7, 0, kHoursId, u"1", false},
        {RecurrenceKind::eDaily, 10, 0, kDaysId, u"10", false},
        {RecurrenceKind::eDaily, kEveryWeekday, 0, kDaysId, u"1", true},
        {RecurrenceKind::eWeekly, 20, WeekdayBit(kMonday) | WeekdayBit(kThursday), kWeeksId, u"20", false},
        {RecurrenceKind::eWeekly, 6, WeekdayBit(0), kWeeksId, u"1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind) * 100 + c.every);
        AutoSyncProfile profile = WithRecurrence(c.kind, c.every, c.weekdays);
        WhenRunning([&](Win::Dow dialog) {
            EXPECT_EQ(TabsOf(dialog).CurrentSelection(), static_cast<int>(c.kind));
            ExpectTabShown(dialog, static_cast<int>(c.kind));
            const Win::ComboBox combo = ComboOf(dialog, c.combo);
            EXPECT_EQ(combo.ItemText(combo.CurrentSelection()), c.shown);
            EXPECT_EQ(ButtonOf(dialog, kEveryWeekdayId).IsChecked(), c.everyWeekday);
            EXPECT_EQ(ButtonOf(dialog, kEveryDaysId).IsChecked(), !c.everyWeekday);
            EXPECT_EQ(BarOf(dialog).Checked(), c.kind == RecurrenceKind::eWeekly ? c.weekdays : Today());
            Press(dialog, Win::kIdCancel);
        });
        EditProfilePageII(Win::Dow(), profile);
    }
}

TEST_F(PageTwo, FinishTakesThePickedStartAndTheSelectedTabsEntries) {
    struct Case {
        int tab;
        int hours, days, weeks;  // entries chosen
        bool everyWeekday;
        RecurrenceKind kind;
        std::int32_t every;
    };
    const Case cases[] = {
        {kHourly, 6, 0, 0, false, RecurrenceKind::eHourly, 12},
        {kDaily, 0, 5, 0, false, RecurrenceKind::eDaily, 10},
        {kDaily, 0, 5, 0, true, RecurrenceKind::eDaily, kEveryWeekday},
        {kWeekly, 0, 0, 3, false, RecurrenceKind::eWeekly, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab * 10 + c.everyWeekday);
        AutoSyncProfile profile = WithRecurrence(RecurrenceKind::eWeekly, 1, WeekdayBit(kMonday));
        profile.recurrence.start.milliseconds = 500;
        WhenRunning([&](Win::Dow dialog) {
            PickerOf(dialog, kStartDateId).SetTime({2004, 2, 0, 29, 0, 0, 0, 0});
            PickerOf(dialog, kStartTimeId).SetTime({2000, 1, 0, 1, 23, 59, 58, 0});
            TapTab(dialog, c.tab);
            Choose(dialog, kHoursId, c.hours);
            Choose(dialog, kDaysId, c.days);
            Choose(dialog, kWeeksId, c.weeks);
            ButtonOf(dialog, c.everyWeekday ? kEveryWeekdayId : kEveryDaysId).Click();
            TapWeekday(dialog, kTuesday);
            Press(dialog, Win::kIdOk);
        });
        ASSERT_TRUE(EditProfilePageII(Win::Dow(), profile));
        const RecurrencePattern& pattern = profile.recurrence;
        EXPECT_EQ(pattern.kind, c.kind);
        EXPECT_EQ(pattern.every, c.every);
        // 29 February 2004 was a Sunday.
        const Platform::DateTime start{2004, 2, 0, 29, 23, 59, 58, 0};
        EXPECT_EQ(std::memcmp(&pattern.start, &start, sizeof start), 0);
        const std::uint8_t weekdays = WeekdayBit(kMonday) | WeekdayBit(kTuesday);
        EXPECT_EQ(pattern.weekdays, c.kind == RecurrenceKind::eWeekly ? weekdays : 0);
    }
}

TEST_F(PageTwo, AWeeklyFinishWithNoDayCheckedRunsOnTheStartsDayOfTheWeek) {
    AutoSyncProfile profile = WithRecurrence(RecurrenceKind::eWeekly, 2, WeekdayBit(kMonday));
    WhenRunning([&](Win::Dow dialog) {
        // 4 March 2004 was a Thursday.
        PickerOf(dialog, kStartDateId).SetTime({2004, 3, 0, 4, 8, 0, 0, 0});
        TapWeekday(dialog, kMonday);
        EXPECT_EQ(BarOf(dialog).Checked(), 0);
        dialog.Post(Win::kWmCommand, Win::kIdOk);
    });
    ASSERT_TRUE(EditProfilePageII(Win::Dow(), profile));
    EXPECT_EQ(profile.recurrence.kind, RecurrenceKind::eWeekly);
    EXPECT_EQ(profile.recurrence.every, 2);
    EXPECT_EQ(profile.recurrence.weekdays, WeekdayBit(kThursday));
    EXPECT_EQ(profile.recurrence.start.dayOfWeek, kThursday);
}

TEST_F(PageTwo, TheWeekdayBarFlipsOnlyWhenThePenIsLiftedOnTheButtonItWentDownOn) {
    AutoSyncProfile profile = WithRecurrence(RecurrenceKind::eWeekly, 1, WeekdayBit(kMonday));
    WhenRunning([&](Win::Dow dialog) {
        QWidget* bar = WinQt::ToWidget(dialog.Child(kWeekdayBarId).Handle());
        const Win::Rect monday = WeekdayButtonRect(kMonday);
        const Win::Rect thursday = WeekdayButtonRect(kThursday);
        EXPECT_EQ(monday.Width() * 7 <= kWeekdayBarWidth, true);
        QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, {monday.left + 2, 5});
        QTest::mouseMove(bar, {thursday.left + 2, 5});
        QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, {thursday.left + 2, 5});
        EXPECT_EQ(BarOf(dialog).Checked(), WeekdayBit(kMonday));
        TapWeekday(dialog, kThursday);
        TapWeekday(dialog, 6);
        EXPECT_EQ(BarOf(dialog).Checked(), WeekdayBit(kMonday) | WeekdayBit(kThursday) | WeekdayBit(6));
        const Win::Rect place = dialog.Child(kWeekdayBarId).WindowRect();
        EXPECT_EQ(place.Width(), kWeekdayBarWidth);
        EXPECT_EQ(place.Height(), kWeekdayBarHeight);
        EXPECT_GE(place.top, 170);
        EXPECT_LE(std::abs(place.left + place.right - dialog.ClientRect().Width()), 1);
        Press(dialog, Win::kIdOk);
    });
    ASSERT_TRUE(EditProfilePageII(Win::Dow(), profile));
    EXPECT_EQ(profile.recurrence.weekdays, WeekdayBit(kMonday) | WeekdayBit(kThursday) | WeekdayBit(6));
}

}  // namespace
}  // namespace profiledlg
