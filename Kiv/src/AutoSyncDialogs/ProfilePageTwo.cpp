/*
 * Edits a profile's recurrence: a start date and time, and one of three kinds chosen by tab. The
 * tab number, the index in the two tables below and the numeric value of the recurrence kind are
 * the same number, so all three must keep one order. Opening translates the stored pattern into
 * selections in the controls, and Finish translates the selections back into a pattern. Until then
 * nothing is written, and the caller's profile is replaced once the dialog has ended with OK.
 */
#include "Kiv/src/AutoSyncDialogs/ProfilePageTwo.h"

#include <algorithm>
#include <initializer_list>
#include <span>

#include "Base/AsciiText.h"
#include "Kiv/src/AutoSyncDialogs/ProfileDialogIds.h"
#include "Kiv/src/AutoSyncDialogs/RecurrenceChoices.h"
#include "Kiv/src/AutoSyncDialogs/TitleLine.h"
#include "Kiv/src/AutoSyncDialogs/WeekdayBar.h"
#include "Platform/Time/LocalTime.h"
#include "WinLib2/Window/Controls.h"
#include "WinLib2/Window/Dialog.h"
#include "WinLib2/Window/Messages.h"

namespace {

// Where the weekday bar stands, unless the weeks' row reaches below it.
constexpr int kWeekdayBarTop = 170;
constexpr int kWeekdayBarGap = 4;

// The controls of each tab, in the order of the recurrence kinds.
const std::initializer_list<int> kTabControls[] = {
    {kHoursLabelId, kHoursId, kHoursUnitId},
    {kEveryDaysId, kDaysId, kDaysUnitId, kEveryWeekdayId},
    {kWeeksLabelId, kWeeksId, kWeeksUnitId, kWeekdayBarId},
};
constexpr const char16_t* kTabTitles[] = {u"Hourly", u"Daily", u"Weekly"};

class PageTwoController : public Win::DialogController {
public:
    explicit PageTwoController(AutoSyncProfile& profile) : _profile(profile) {}

    bool OnInitDialog() override {
        Win::InitDialog(Window(), true, true);
        const RecurrencePattern& pattern = _profile.recurrence;
        Picker(kStartDateId).SetTime(pattern.start);
        Picker(kStartTimeId).SetTime(pattern.start);
        Win::ErrorHolder err;
        // The bar is made in code, not by the template, and before ShowTab, which looks it up by
        // its number to show or hide it. A null _bar is allowed for: the uses below test it, and
        // the page goes on without the bar.
        _bar = MakeWeekdayBar(Window(), kWeekdayBarId, BarRect(), err);
        Win::TabControl tabs = Tabs();
        for (int tab = 0; tab < 3; ++tab)
            tabs.InsertTab(tab, kTabTitles[tab]);
        // A stored kind outside the three tabs still opens one of them: 5 becomes 2, the weekly
        // tab. ShowPattern looks at the unclamped kind, so such a pattern gets the starting values
        // on each tab.
        const int kind = std::clamp(static_cast<int>(pattern.kind), 0, 2);
        tabs.SetCurrentSelection(kind);
        ShowTab(kind);
        // The combo boxes need their rows before ShowPattern can select one.
        FillChoices();
        ShowPattern(pattern);
        return true;
    }

    bool OnCommand(int id) override {
        if (id != Win::kIdOk)
            return false;
        Finish();
        return true;
    }

    bool OnControl(const Win::Notification& notification) override {
        if (notification.id == kRecurrenceTabsId && notification.code == Win::kTcnSelChange) {
            ShowTab(Tabs().CurrentSelection());
            return true;
        }
        if (notification.id == Win::kIdOk && notification.code == Win::kBnClicked) {
            Finish();
            return true;
        }
        return false;
    }

    bool OnSize(int, int, int) override {
        // _bar is null until OnInitDialog has made it, and a size message may come before that.
        if (_bar)
            _bar->Window().Move(BarRect());
        return false;
    }

    bool OnPaint() override {
        PaintTitleLine(Window());
        return true;
    }

private:
    Win::DateTimePicker Picker(int id) const { return Win::DateTimePicker(Window().Child(id).Handle()); }
    Win::TabControl Tabs() const { return Win::TabControl(Window().Child(kRecurrenceTabsId).Handle()); }
    Win::ComboBox Combo(int id) const { return Win::ComboBox(Window().Child(id).Handle()); }
    Win::Button Radio(int id) const { return Win::Button(Window().Child(id).Handle()); }

    // Centred across the dialog, below the weeks' row.
    Win::Rect BarRect() const {
        const int width = Window().ClientRect().Width();
        const int left = (width - kWeekdayBarWidth) / 2;
        // The lower of the two places wins: a weeks' row ending at 150 leaves the bar at 170, one
        // ending at 180 moves it to 184.
        const int top =
            std::max(kWeekdayBarTop, Window().Child(kWeeksId).WindowRect().bottom + kWeekdayBarGap);
        return {left, top, left + kWeekdayBarWidth, top + kWeekdayBarHeight};
    }

    // The tabs' controls share the same area of the dialog, so showing one set must go with hiding
    // the others: for 1, the four daily controls appear and the hourly and weekly ones vanish. A
    // number outside 0 to 2 hides all three sets. A control that does not exist, such as a bar
    // that could not be made, is passed over.
    void ShowTab(int selected) {
        for (int tab = 0; tab < 3; ++tab) {
            for (int id : kTabControls[tab]) {
                Win::Dow control = Window().Child(id);
                if (!control)
                    continue;
                if (tab == selected)
                    control.Show();
                else
                    control.Hide();
            }
        }
    }

    void FillChoices() {
        const std::pair<int, std::span<const std::int32_t>> combos[] = {
            {kHoursId, kHourChoices}, {kDaysId, kDayChoices}, {kWeeksId, kWeekChoices}};
        for (const auto& [id, choices] : combos) {
            Win::ComboBox combo = Combo(id);
            // Row n of a combo box stands for entry n of its choices; ShowPattern and Finish go
            // from value to row and back by that rule. Nothing is cleared first, so a second call
            // would double the rows.
            for (std::int32_t every : choices)
                combo.AddString(Win::DecimalTextW(every));
        }
    }

    // Only the tab of the pattern's own kind takes its values. The others get starting values, so
    // that switching tabs finds usable selections: the first row in each combo box, "Every" rather
    // than "Every weekday", and today on the weekday bar.
    void ShowPattern(const RecurrencePattern& pattern) {
        const bool hourly = pattern.kind == RecurrenceKind::eHourly;
        const bool daily = pattern.kind == RecurrenceKind::eDaily;
        const bool weekly = pattern.kind == RecurrenceKind::eWeekly;
        Combo(kHoursId).SetCurrentSelection(hourly ? ChoiceIndex(kHourChoices, pattern.every) : 0);
        const bool everyWeekday = daily && pattern.every == kEveryWeekday;
        Radio(kEveryDaysId).SetCheck(!everyWeekday);
        Radio(kEveryWeekdayId).SetCheck(everyWeekday);
        Combo(kDaysId).SetCurrentSelection(daily ? ChoiceIndex(kDayChoices, pattern.every) : 0);
        Combo(kWeeksId).SetCurrentSelection(weekly ? ChoiceIndex(kWeekChoices, pattern.every) : 0);
        // The remainder keeps the day number within 0 to 6: 7 becomes 0, 3 stays 3.
        if (_bar)
            _bar->SetChecked(weekly ? pattern.weekdays : WeekdayBit(Platform::LocalTimeNow().dayOfWeek % 7));
    }

    // Reads the controls of all three tabs, hidden ones included, and leaves it to FinishedPattern
    // to make one pattern from them and the kind. There is no refusal here: each call ends the
    // dialog with OK.
    void Finish() {
        RecurrenceInput input;
        // A tab control without a selection reports -1, which counts as 0, the hourly kind.
        input.kind = static_cast<RecurrenceKind>(std::clamp(Tabs().CurrentSelection(), 0, 2));
        input.date = Picker(kStartDateId).Time();
        input.time = Picker(kStartTimeId).Time();
        input.hours = ChoiceAt(kHourChoices, Combo(kHoursId).CurrentSelection());
        input.days = ChoiceAt(kDayChoices, Combo(kDaysId).CurrentSelection());
        // ShowPattern checks exactly one of the two radio buttons, so the state of the first one
        // answers for both.
        input.everyWeekday = !Radio(kEveryDaysId).IsChecked();
        input.weeks = ChoiceAt(kWeekChoices, Combo(kWeeksId).CurrentSelection());
        input.weekdays = _bar ? _bar->Checked() : 0;
        _profile.recurrence = FinishedPattern(input);
        EndDialog(Win::kIdOk);
    }

    AutoSyncProfile& _profile;
    WeekdayBar* _bar = nullptr;
};

}  // namespace

Win::DialogTemplate ProfilePageTwoTemplate() {
    using Win::ControlClass;
    // The controls of the tabs start hidden because they overlap; the hours' and weeks' combo
    // boxes even have the same rectangle. ShowTab brings up one set when the dialog opens, so a
    // control added to a tab belongs in kTabControls too, or it stays hidden.
    constexpr unsigned kHidden = Win::kStyleHidden;
    Win::DialogTemplate dialog;
    dialog.id = kProfilePageTwoDialogId;
    dialog.title = u"Autosync";
    dialog.rect = {0, 0, 160, 164};
    dialog.items = {
        {ControlClass::eStatic,
         kProfileTitleId,
         u"Autosynchronization Profile - Part II",
         {4, 14, 156, 24},
         0},
        {ControlClass::eStatic, 0, u"Recurrence pattern:", {4, 26, 156, 35}, 0},
        {ControlClass::eStatic, 0, u"Start date:", {4, 39, 50, 48}, 0},
        {ControlClass::eDatePicker, kStartDateId, u"", {52, 37, 156, 49}, 0},
        {ControlClass::eStatic, 0, u"Start time:", {4, 53, 50, 62}, 0},
        {ControlClass::eTimePicker, kStartTimeId, u"", {52, 51, 156, 63}, 0},
        {ControlClass::eTabControl, kRecurrenceTabsId, u"", {4, 67, 156, 81}, 0},
        {ControlClass::eStatic, kHoursLabelId, u"Every", {8, 88, 34, 97}, kHidden},
        {ControlClass::eComboBox, kHoursId, u"", {36, 86, 76, 98}, kHidden},
        {ControlClass::eStatic, kHoursUnitId, u"hour(s)", {80, 88, 130, 97}, kHidden},
        {ControlClass::eRadioButton, kEveryDaysId, u"Every", {8, 87, 44, 97}, kHidden},
        {ControlClass::eComboBox, kDaysId, u"", {46, 86, 86, 98}, kHidden},
        {ControlClass::eStatic, kDaysUnitId, u"day(s)", {90, 88, 130, 97}, kHidden},
        {ControlClass::eRadioButton, kEveryWeekdayId, u"Every weekday", {8, 102, 120, 112}, kHidden},
        {ControlClass::eStatic, kWeeksLabelId, u"Every", {8, 88, 34, 97}, kHidden},
        {ControlClass::eComboBox, kWeeksId, u"", {36, 86, 76, 98}, kHidden},
        {ControlClass::eStatic, kWeeksUnitId, u"week(s)", {80, 88, 130, 97}, kHidden},
        {ControlClass::ePushButton, Win::kIdOk, u"Finish", {4, 148, 78, 160}, Win::kStyleDefaultButton},
        {ControlClass::ePushButton, Win::kIdCancel, u"Cancel", {82, 148, 156, 160}, 0},
    };
    return dialog;
}

bool EditProfilePageII(Win::Dow owner, AutoSyncProfile& profile) {
    // The page works on a copy that must outlive the controller, which refers to it.
    AutoSyncProfile edited = profile;
    PageTwoController controller(edited);
    Win::ErrorHolder err;
    if (Win::RunModalDialog(owner, ProfilePageTwoTemplate(), controller, err) != Win::kIdOk)
        return false;
    profile = std::move(edited);
    return true;
}
