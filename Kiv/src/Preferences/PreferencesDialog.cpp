/*
 * Shows the stored preferences in a modal dialog and writes them back when the user presses OK.
 * The controller fills the controls once from PreferenceSettings::Read, and from then on the
 * controls themselves hold the state: the seconds label and the enabling of the minutes field are
 * derived from them. On OK a fresh PreferenceSettings is gathered from the controls and written,
 * and the dialog ends. Nothing is written on the way, so leaving by Cancel needs no undoing.
 */
#include "Kiv/src/Preferences/PreferencesDialog.h"

#include <algorithm>

#include "Kiv/src/Preferences/PreferenceSettings.h"
#include "WinLib2/Text.h"
#include "WinLib2/Window/Controls.h"
#include "WinLib2/Window/Dialog.h"
#include "WinLib2/Window/Messages.h"

namespace {

constexpr int kShortestTimeOut = 10;
constexpr int kLongestTimeOut = 120;
constexpr int kTimeOutStep = 10;

class PreferencesController : public Win::DialogController {
public:
    bool OnInitDialog() override {
        Win::InitDialog(Window(), true, true);
        const PreferenceSettings settings = PreferenceSettings::Read();
        Control(kCancelTimeEditId).SetText(settings.cancelTime);
        CheckBox(kCancelTimeCheckId).SetCheck(settings.cancelTimeCheck);
        CheckBox(kSynchronizedColumnCheckId).SetCheck(settings.showSynchronizedColumn);
        // The check box asks the opposite of the stored flag: it is checked when a failed
        // channel's content is not committed. SaveAndEnd inverts it back, and the two must change
        // together.
        CheckBox(kLeaveOriginalCheckId).SetCheck(!settings.commitFailedChannels);
        CheckBox(kSplashWindowCheckId).SetCheck(settings.showSplashWindow);
        Win::TrackBar timeOut = TimeOutBar();
        // The range is set before the position, so that the position is placed on the 10 to 120
        // scale.
        timeOut.SetRange(kShortestTimeOut, kLongestTimeOut);
        timeOut.SetTickFrequency(kTimeOutStep);
        timeOut.SetPageSize(kTimeOutStep);
        timeOut.SetLineSize(kTimeOutStep);
        // The limit is applied while the number is still unsigned: a stored 300 becomes 120, and
        // one above the range of int cannot turn negative in the cast. A larger stored value is
        // therefore replaced by 120 when the user presses OK.
        timeOut.SetPosition(
            static_cast<int>(std::min<std::uint32_t>(settings.timeOutSeconds, kLongestTimeOut)));
        // This and the next call read the controls, not settings, so they must come after the
        // position and the check box are set.
        ShowTimeOut();
        EnableCancelTime();
        Control(kCancelTimeEditId).SetFocus();
        return true;
    }

    // Other ids, Cancel among them, are answered with false and left to the dialog's own handling,
    // so they never save.
    bool OnCommand(int id) override {
        if (id != Win::kIdOk)
            return false;
        SaveAndEnd();
        return true;
    }

    bool OnControl(const Win::Notification& notification) override {
        if (notification.id == kTimeOutTrackBarId && notification.code == Win::kTrbnPositionChanged) {
            ShowTimeOut();
            return true;
        }
        if (notification.code != Win::kBnClicked)
            return false;
        if (notification.id == kCancelTimeCheckId) {
            EnableCancelTime();
            return true;
        }
        // OK is handled here as a button click and in OnCommand as a command; both ways lead to
        // the same saving.
        if (notification.id == Win::kIdOk) {
            SaveAndEnd();
            return true;
        }
        return false;
    }

private:
    Win::Dow Control(int id) const { return Window().Child(id); }
    // Wraps the handle of the control that Control finds, so the button's own calls can be used on
    // it; TimeOutBar does the same for the track bar.
    Win::Button CheckBox(int id) const { return Win::Button(Control(id).Handle()); }
    Win::TrackBar TimeOutBar() const { return Win::TrackBar(Control(kTimeOutTrackBarId).Handle()); }

    // Takes the number from the bar, so the label shows what SaveAndEnd would store; position 60
    // gives "60 sec".
    void ShowTimeOut() {
        Control(kTimeOutLabelId).SetText(Win::DecimalTextW(TimeOutBar().Position()) + u" sec");
    }

    // Disabling the field does not clear it, and SaveAndEnd stores its text regardless of the
    // check box, so the minutes survive while the limit is switched off.
    void EnableCancelTime() { Control(kCancelTimeEditId).Enable(CheckBox(kCancelTimeCheckId).IsChecked()); }

    void SaveAndEnd() {
        // Each of the six fields is assigned below, so no default reaches the registry; a new
        // field needs a line here and one in OnInitDialog.
        PreferenceSettings settings;
        settings.cancelTime = Control(kCancelTimeEditId).Text();
        settings.cancelTimeCheck = CheckBox(kCancelTimeCheckId).IsChecked();
        settings.showSynchronizedColumn = CheckBox(kSynchronizedColumnCheckId).IsChecked();
        settings.commitFailedChannels = !CheckBox(kLeaveOriginalCheckId).IsChecked();
        settings.timeOutSeconds = static_cast<std::uint32_t>(TimeOutBar().Position());
        settings.showSplashWindow = CheckBox(kSplashWindowCheckId).IsChecked();
        // A key that cannot be had leaves the settings as they were.
        settings.Write();
        EndDialog(Win::kIdOk);
    }
};

}  // namespace

// Controls with id 0 are plain captions that the controller never looks up. The seconds label has
// an id and no text because ShowTimeOut fills it.
Win::DialogTemplate PreferencesTemplate() {
    using Win::ControlClass;
    Win::DialogTemplate dialog;
    dialog.id = kPreferencesDialogId;
    dialog.title = u"Preferences";
    dialog.rect = {0, 0, 160, 180};
    dialog.items = {
        {ControlClass::eCheckBox, kCancelTimeCheckId, u"Maximal download time enabled", {4, 16, 156, 28}, 0},
        {ControlClass::eStatic, 0, u"Maximal download time", {4, 32, 94, 42}, 0},
        {ControlClass::eEdit, kCancelTimeEditId, u"", {96, 30, 126, 42}, 0},
        {ControlClass::eStatic, 0, u"minutes", {128, 32, 158, 42}, 0},
        {ControlClass::eCheckBox,
         kSynchronizedColumnCheckId,
         u"Show synchronized column",
         {4, 48, 156, 60},
         0},
        {ControlClass::eCheckBox,
         kLeaveOriginalCheckId,
         u"Leave original content when synchronization fails",
         {4, 62, 156, 82},
         Win::kStyleMultiLine},
        {ControlClass::eCheckBox, kSplashWindowCheckId, u"Show initially splash window", {4, 84, 156, 96}, 0},
        {ControlClass::eStatic, 0, u"Time limit for connection to server", {4, 102, 156, 112}, 0},
        {ControlClass::eTrackBar, kTimeOutTrackBarId, u"", {4, 114, 118, 130}, 0},
        {ControlClass::eStatic, kTimeOutLabelId, u"", {122, 118, 156, 128}, 0},
        {ControlClass::ePushButton, Win::kIdOk, u"OK", {36, 140, 76, 154}, 0},
        {ControlClass::ePushButton, Win::kIdCancel, u"Cancel", {84, 140, 124, 154}, 0},
    };
    return dialog;
}

// Any result but OK counts as no, so a caller cannot tell a cancelled dialog from one that failed
// to run.
bool RunPreferencesDialog(Win::Dow owner) {
    PreferencesController controller;
    Win::ErrorHolder err;
    return Win::RunModalDialog(owner, PreferencesTemplate(), controller, err) == Win::kIdOk;
}
