/*
 * Asks for a channel's expiry rule in a modal dialog with four kind boxes, of which one is checked
 * at a time. The controller turns its rule into an ExpiryChoice and shows it; on OK it reads the
 * controls back into a choice and lets RuleOfChoice check it and make the rule. CheckKind keeps
 * the boxes exclusive and enables just the controls of the checked kind. The caller's rule is
 * replaced after OK alone.
 */
#include "Kiv/src/Dialogs/ExpiryDlg.h"

#include <string>
#include <vector>

#include "Kiv/src/Dialogs/ExpiryChoice.h"
#include "Kiv/src/Dialogs/WarningBox.h"
#include "WinLib2/Window/Controls.h"
#include "WinLib2/Window/Dialog.h"
#include "WinLib2/Window/Messages.h"

namespace {

// The interval's labels have no identifier of their own in the resource;
// these let the dialog enable them with their edits.
constexpr int kDaysLabelId = 1101;
constexpr int kHoursLabelId = 1102;
constexpr int kMinutesLabelId = 1103;

// In the order of ExpiryBox, because BoxOf uses the enumerator's value as the index. A change to
// one needs the same change to the other.
constexpr int kKindBoxes[4] = {kIntervalBoxId, kWeekBoxId, kActiveSyncBoxId, kNeverBoxId};

Win::DialogItem Item(Win::ControlClass control, int id, std::u16string text, Win::Rect rect) {
    return Win::DialogItem{control, id, std::move(text), rect, 0};
}

void AddIntervalItems(std::vector<Win::DialogItem>& items) {
    using Win::ControlClass;
    items.push_back(Item(ControlClass::eCheckBox, kIntervalBoxId, u"After [D, H, M] since the last sync",
                         {4, 14, 156, 24}));
    items.push_back(Item(ControlClass::eStatic, kDaysLabelId, u"D:", {12, 28, 22, 36}));
    items.push_back(Item(ControlClass::eEdit, kIntervalDaysId, u"", {22, 26, 44, 36}));
    items.push_back(Item(ControlClass::eStatic, kHoursLabelId, u"H:", {52, 28, 62, 36}));
    items.push_back(Item(ControlClass::eEdit, kIntervalHoursId, u"", {62, 26, 84, 36}));
    items.push_back(Item(ControlClass::eStatic, kMinutesLabelId, u"M:", {92, 28, 102, 36}));
    items.push_back(Item(ControlClass::eEdit, kIntervalMinutesId, u"", {102, 26, 124, 36}));
}

void AddWeekItems(std::vector<Win::DialogItem>& items) {
    using Win::ControlClass;
    items.push_back(Item(ControlClass::eCheckBox, kWeekBoxId, u"On [day-of-week, hour      :  minute]",
                         {4, 40, 156, 50}));
    for (std::size_t day = 0; day < kDayControlIds.size(); ++day) {
        // The rows are 11 units apart and 10 high: Sunday starts at 52, Saturday at 118 and ends
        // at 128, just above the ActiveSync box at 132.
        const int top = 52 + static_cast<int>(day) * 11;
        items.push_back(Item(ControlClass::eCheckBox, kDayControlIds[day].box, DayName(static_cast<int>(day)),
                             {12, top, 72, top + 10}));
        items.push_back(Item(ControlClass::eEdit, kDayControlIds[day].hour, u"", {76, top, 96, top + 10}));
        items.push_back(
            Item(ControlClass::eEdit, kDayControlIds[day].minute, u"", {102, top, 122, top + 10}));
    }
}

int BoxOf(ExpiryBox box) {
    return kKindBoxes[static_cast<int>(box)];
}

// Works on its own copy of the rule, which changes when OK finds valid input. Between opening and
// OK, the controls themselves hold the user's entries.
class ExpiryController : public Win::DialogController {
public:
    explicit ExpiryController(const ExpireInfo& rule) : _rule(rule) {}

    const ExpireInfo& Rule() const { return _rule; }

    bool OnInitDialog() override {
        Win::InitDialog(Window(), true, false);
        Show(ChoiceOfRule(_rule));
        return true;
    }

    bool OnCommand(int id) override {
        if (id != Win::kIdOk)
            return false;
        int badDay = -1;
        // _rule is written when the answer is yes. On a bad time the dialog stays open with the
        // entries as typed, and the message names the first bad day.
        if (!RuleOfChoice(Read(), _rule, badDay)) {
            ShowWarning(Window(), InvalidTimeMessage(badDay), u"Invalid time");
            return true;
        }
        EndDialog(Win::kIdOk);
        return true;
    }

    bool OnControl(const Win::Notification& notification) override {
        if (notification.code != Win::kBnClicked)
            return false;
        // Clicks on the boxes of single days are not among these four and are left unhandled, so
        // they do not change the kind.
        for (int box : kKindBoxes) {
            if (notification.id == box) {
                CheckKind(box);
                return true;
            }
        }
        return false;
    }

private:
    Win::Button BoxControl(int id) const { return Win::Button(Window().Child(id).Handle()); }
    Win::Edit EditControl(int id) const { return Win::Edit(Window().Child(id).Handle()); }

    void Show(const ExpiryChoice& choice) {
        EditControl(kIntervalDaysId).SetText(choice.days);
        EditControl(kIntervalHoursId).SetText(choice.hours);
        EditControl(kIntervalMinutesId).SetText(choice.minutes);
        for (std::size_t day = 0; day < kDayControlIds.size(); ++day) {
            const DayControlIds& ids = kDayControlIds[day];
            BoxControl(ids.box).SetCheck(choice.week[day].checked);
            // Two characters are enough for an hour or a minute. The limit applies to typing and
            // does not replace the range check made on OK.
            for (int edit : {ids.hour, ids.minute})
                EditControl(edit).SetLimit(2);
            EditControl(ids.hour).SetText(choice.week[day].hour);
            EditControl(ids.minute).SetText(choice.week[day].minute);
        }
        // Also sets which controls are enabled, so the dialog opens in the same state as after a
        // click on that box.
        CheckKind(BoxOf(choice.box));
    }

    // Collects the contents of all the controls, disabled ones included; RuleOfChoice then uses
    // the part that belongs to the chosen kind.
    ExpiryChoice Read() const {
        ExpiryChoice choice;
        choice.box = ExpiryBox::eNever;
        // A later match replaces an earlier one, so the interval would win over the week and the
        // week over ActiveSync. With none of the three checked the kind stays eNever, and the
        // Never box itself need not be read.
        for (ExpiryBox box : {ExpiryBox::eActiveSync, ExpiryBox::eWeek, ExpiryBox::eInterval}) {
            if (BoxControl(BoxOf(box)).IsChecked())
                choice.box = box;
        }
        choice.days = EditControl(kIntervalDaysId).Text();
        choice.hours = EditControl(kIntervalHoursId).Text();
        choice.minutes = EditControl(kIntervalMinutesId).Text();
        for (std::size_t day = 0; day < kDayControlIds.size(); ++day) {
            const DayControlIds& ids = kDayControlIds[day];
            choice.week[day] = DayTimeTexts{BoxControl(ids.box).IsChecked(), EditControl(ids.hour).Text(),
                                            EditControl(ids.minute).Text()};
        }
        return choice;
    }

    // Checks box alone of the four and enables the controls that belong to it.
    void CheckKind(int checked) {
        // Sets all four boxes, so a click on the box already checked leaves it checked; the kind
        // can be changed but never be left empty.
        for (int box : kKindBoxes)
            BoxControl(box).SetCheck(box == checked);
        const bool interval = checked == kIntervalBoxId;
        // The labels are enabled with their edits, which is why they have identifiers. Disabling
        // keeps the texts, so the entries are still there when the user returns to this kind.
        for (int id : {kDaysLabelId, kIntervalDaysId, kHoursLabelId, kIntervalHoursId, kMinutesLabelId,
                       kIntervalMinutesId})
            Window().Child(id).Enable(interval);
        const bool week = checked == kWeekBoxId;
        for (const DayControlIds& ids : kDayControlIds) {
            // The day boxes keep their checks while disabled, as the edits keep their texts.
            for (int id : {ids.box, ids.hour, ids.minute})
                Window().Child(id).Enable(week);
        }
    }

    ExpireInfo _rule;
};

}  // namespace

// The items are added from top to bottom: interval, week, ActiveSync, Never. The dialog has no
// button items of its own here; OK reaches the controller as a command.
Win::DialogTemplate ExpiryTemplate() {
    using Win::ControlClass;
    Win::DialogTemplate dialog;
    dialog.id = kExpiryDialogId;
    dialog.title = u"Channel expires";
    dialog.rect = {0, 0, 160, 158};
    AddIntervalItems(dialog.items);
    AddWeekItems(dialog.items);
    dialog.items.push_back(
        Item(ControlClass::eCheckBox, kActiveSyncBoxId, u"After ActiveSync", {4, 132, 156, 142}));
    dialog.items.push_back(Item(ControlClass::eCheckBox, kNeverBoxId, u"Never", {4, 144, 156, 154}));
    return dialog;
}

bool AskExpiryRule(Win::Dow owner, ExpireInfo& rule) {
    ExpiryController controller(rule);
    Win::ErrorHolder err;
    // A dialog that could not be run gives no kIdOk either, so it counts as Cancel and the rule
    // stays as it was.
    if (Win::RunModalDialog(owner, ExpiryTemplate(), controller, err) != Win::kIdOk)
        return false;
    rule = controller.Rule();
    return true;
}
