/*
 * Gives each profile dialog test a registry and a store of its own, and drives modal dialogs from
 * inside their event loops. A test hands WhenRunning a step before it opens a dialog, because the
 * opening call blocks until that dialog ends. The step then reads and works the controls through
 * the typed accessors, the taps and Enter. Message boxes end up in the handler that SetUp
 * installs, which fills messages and draws on answers. That handler refers to the fixture, so
 * TearDown has to remove it.
 */
#include "ProfileDialogDriver.h"

#include "DialogSteps.h"

#include "WindowSystemEnvironment.h"

#include <QComboBox>
#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "Kiv/src/AutoSyncDialogs/ProfileDialogIds.h"
#include "WinLib2/Qt/FrameworkWindow.h"
#include "WinLib2/Qt/WidgetHandle.h"
#include "Shared/src/Store/DataFolder.h"
#include "Shared/src/Store/KivDb.h"
#include "WinLib2/Window/Messages.h"
#include "WinLib2/Window/MsgLoop.h"
#include "WinLib2/Window/Shell.h"

namespace profiledlg {

namespace {

// The timer is started once in SetUp and not restarted for each dialog, so the first tick bounds
// the whole test so far.
constexpr int kWatchdogMilliseconds = 15000;

// Integer midpoint: edges 10 and 21 give 15. The rectangle must be relative to the widget that
// gets the click, as QTest::mouseClick takes a position within the widget.
QPoint Centre(const Win::Rect& rect) {
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

QWidget* WidgetOf(Win::Dow window) {
    return WinQt::ToWidget(window.Handle());
}

}  // namespace

ProfileDialogDriver::ProfileDialogDriver() {
    // The registry is redirected before the data folder is set, and the data folder before the
    // store is constructed, so that the three channels land in the test's own folder.
    test::UseRegistryIn(folder);
    Win::ErrorHolder err;
    SetDataFolderPath(folder.Wide("data"), err);
    KivDb db;
    for (const char16_t* name : {u"Alpha", u"Beta", u"Gamma"}) {
        ChannelInfo info;
        info.SetName(name);
        info.SetUrl(u"http://127.0.0.1/");
        channels.push_back(db.CreateChannel(info, err));
    }
    EXPECT_FALSE(err);
}

void ProfileDialogDriver::SetUp() {
    // Plain notices get OK without touching the queue, so answers lines up with the yes/no
    // questions alone, whatever notices come between them.
    Platform::SetMessageShower([this](const Platform::MessageRequest& request) {
        messages.push_back({request.owner, request.text, request.caption, request.buttons, request.icon});
        if (request.buttons != Platform::MessageButtons::eYesNo)
            return Platform::MessageAnswer::eOk;
        if (answers.empty())
            return Platform::MessageAnswer::eYes;
        // The answer is copied out first, since pop_front destroys the element that front refers
        // to.
        const Platform::MessageAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    });
    // The watchdog closes the innermost dialog at each tick until none runs.
    _watchdog.setInterval(kWatchdogMilliseconds);
    // A nested dialog loop still delivers timer events, so this fires although the test itself is
    // blocked. The close is posted, so the dialog handles it after this handler has returned. Two
    // nested dialogs would go at about 15 and 30 seconds.
    QObject::connect(&_watchdog, &QTimer::timeout, [] {
        if (const Win::Dow dialog = Win::ActiveModalDialog()) {
            ADD_FAILURE() << "a dialog was still running when the watchdog fired";
            dialog.Post(Win::kWmClose);
        }
    });
    _watchdog.start();
}

void ProfileDialogDriver::TearDown() {
    _watchdog.stop();
    EXPECT_FALSE(Win::ActiveModalDialog());
    // The handler captured this, which is destroyed soon after TearDown.
    Platform::SetMessageShower(nullptr);
}

void ProfileDialogDriver::WhenRunning(std::function<void(Win::Dow dialog)> step) { test::WhenDialogRuns(std::move(step)); }

Win::ListView ProfileDialogDriver::ListOf(Win::Dow dialog, int id) {
    return Win::ListView(dialog.Child(id).Handle());
}

Win::Button ProfileDialogDriver::ButtonOf(Win::Dow dialog, int id) {
    return Win::Button(dialog.Child(id).Handle());
}

Win::ComboBox ProfileDialogDriver::ComboOf(Win::Dow dialog, int id) {
    return Win::ComboBox(dialog.Child(id).Handle());
}

Win::TabControl ProfileDialogDriver::TabsOf(Win::Dow dialog) {
    return Win::TabControl(dialog.Child(kRecurrenceTabsId).Handle());
}

Win::DateTimePicker ProfileDialogDriver::PickerOf(Win::Dow dialog, int id) {
    return Win::DateTimePicker(dialog.Child(id).Handle());
}

// Needs page II's dialog. The downcast of the controller is unchecked, so the window under
// kWeekdayBarId must have a WeekdayBar as its controller.
WeekdayBar& ProfileDialogDriver::BarOf(Win::Dow dialog) {
    auto* window = dynamic_cast<WinQt::FrameworkWindow*>(WidgetOf(dialog.Child(kWeekdayBarId)));
    EXPECT_NE(window, nullptr) << "page II has no weekday bar";
    return *static_cast<WeekdayBar*>(window->GetController());
}

void ProfileDialogDriver::TapTab(Win::Dow dialog, int tab) {
    Win::TabControl tabs = TabsOf(dialog);
    QTest::mouseClick(WidgetOf(tabs), Qt::LeftButton, Qt::NoModifier, Centre(tabs.TabRect(tab)));
}

// The click goes to the bar as a whole, and the position within it picks the day.
void ProfileDialogDriver::TapWeekday(Win::Dow dialog, int day) {
    QTest::mouseClick(WidgetOf(dialog.Child(kWeekdayBarId)), Qt::LeftButton, Qt::NoModifier,
                      Centre(WeekdayButtonRect(day)));
}

// As a person's choice in the drop-down list: the box tells its dialog.
void ProfileDialogDriver::Choose(Win::Dow dialog, int comboId, int index) {
    auto* box = qobject_cast<QComboBox*>(WidgetOf(dialog.Child(comboId)));
    ASSERT_NE(box, nullptr);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the signal is
    // raised by hand. It is also raised when index was already the current entry.
    box->setCurrentIndex(index);
    emit box->activated(index);
}

void ProfileDialogDriver::Enter(Win::Dow dialog, const std::u16string& name,
                                const std::vector<std::u16string>& checked) {
    dialog.Child(kProfileNameId).SetText(name);
    Win::ListView list = ListOf(dialog, kProfileChannelsId);
    // Rows are matched by exact text, not by position, and each one is set, so earlier checks do
    // not survive. A name in checked that no row shows is passed over silently.
    for (int row = 0; row < list.ItemCount(); ++row) {
        const std::u16string text = list.ItemText(row, 0);
        list.SetItemChecked(row, std::find(checked.begin(), checked.end(), text) != checked.end());
    }
}

std::vector<std::u16string> ProfileDialogDriver::CheckedNames(Win::Dow dialog) {
    std::vector<std::u16string> names;
    const Win::ListView list = ListOf(dialog, kProfileChannelsId);
    for (int row = 0; row < list.ItemCount(); ++row) {
        if (list.IsItemChecked(row))
            names.push_back(list.ItemText(row, 0));
    }
    return names;
}

void ProfileDialogDriver::Screenshot(Win::Dow dialog, const std::string& name) {
    const char* screenshots = std::getenv("LARKVALE_SCREENSHOTS");
    if (!screenshots || !std::filesystem::is_directory(screenshots))
        return;
    // Outstanding messages are handled first, so that pending painting is done before the picture
    // is taken.
    Win::ProcessPendingMessages();
    EXPECT_TRUE(
        Win::SaveWindowPicture(dialog, (std::filesystem::path(screenshots) / (name + ".png")).string()));
}

AutoSyncProfile ProfileDialogDriver::Profile(const std::u16string& name, std::vector<ChannelId> ids) {
    AutoSyncProfile profile;
    profile.name = name;
    profile.recurrence.kind = RecurrenceKind::eWeekly;
    // The start is 1 March 2004, a Monday, and so falls on the one weekday in the mask.
    profile.recurrence.start = {2004, 3, 1, 1, 8, 0, 0, 0};
    profile.recurrence.every = 1;
    profile.recurrence.weekdays = WeekdayBit(1);
    profile.channels = std::move(ids);
    return profile;
}

}  // namespace profiledlg
