#pragma once
// What the profile dialog tests share: the binary's one window system
// offscreen, a registry and a data folder of each test's own with three
// channels, message boxes recorded and answered from a queue, and steps
// that drive the dialog that runs next from its own event loop, with a
// watchdog that closes dialogs left running and fails the test.

#include <gtest/gtest.h>

#include <QTimer>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "Kiv/src/AutoSync/AutoSyncProfile.h"
#include "Kiv/src/AutoSyncDialogs/WeekdayBar.h"
#include "Platform/MessageBox/MessageBox.h"
#include "TestSupport.h"
#include "WinLib2/Window/Controls.h"
#include "WinLib2/Window/Dialog.h"

namespace profiledlg {

struct ShownMessage {
    const void* owner = nullptr;
    std::u16string text;
    std::u16string caption;
    Platform::MessageButtons buttons = Platform::MessageButtons::eOk;
    Platform::MessageIcon icon = Platform::MessageIcon::eNone;
};

class ProfileDialogDriver : public ::testing::Test {
protected:
    ProfileDialogDriver();
    void SetUp() override;
    void TearDown() override;

    // Runs step once the loop of the dialog that runs next is going; the
    // step gets that dialog.
    static void WhenRunning(std::function<void(Win::Dow dialog)> step);

    static Win::ListView ListOf(Win::Dow dialog, int id);
    static Win::Button ButtonOf(Win::Dow dialog, int id);
    static Win::ComboBox ComboOf(Win::Dow dialog, int id);
    static Win::TabControl TabsOf(Win::Dow dialog);
    static Win::DateTimePicker PickerOf(Win::Dow dialog, int id);
    static WeekdayBar& BarOf(Win::Dow dialog);
    // The pen on a tab of page II, on a weekday button, on a combo box's entry.
    static void TapTab(Win::Dow dialog, int tab);
    static void TapWeekday(Win::Dow dialog, int day);
    static void Choose(Win::Dow dialog, int comboId, int index);
    // Page I's entries: the name, and the rows whose channel names are
    // given checked, the others unchecked.
    static void Enter(Win::Dow dialog, const std::u16string& name,
                      const std::vector<std::u16string>& checked);
    // The channel names of the checked rows of page I, in row order.
    static std::vector<std::u16string> CheckedNames(Win::Dow dialog);
    static void Press(Win::Dow dialog, int buttonId) { ButtonOf(dialog, buttonId).Click(); }
    // Saves a picture of dialog as NAME.png into the folder that
    // LARKVALE_SCREENSHOTS names, when it names one.
    static void Screenshot(Win::Dow dialog, const std::string& name);

    // A profile named name that runs the given channels, weekly on Monday.
    static AutoSyncProfile Profile(const std::u16string& name, std::vector<ChannelId> channels);

    test::TempFolder folder;
    // The store's channels "Alpha", "Beta" and "Gamma", in creation order.
    std::vector<ChannelId> channels;
    std::vector<ShownMessage> messages;
    // The answers of the questions to come; Yes once they run out.
    std::deque<Platform::MessageAnswer> answers;

private:
    QTimer _watchdog;
};

}  // namespace profiledlg
