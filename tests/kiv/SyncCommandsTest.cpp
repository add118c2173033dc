// The main window's starts of a synchronization as a person and the system
// meet them: the busy word, the run after ActiveSync with nothing due, and
// a request that comes while a run is going.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <vector>

#include "Kiv/src/App/CommandIds.h"
#include "Kiv/src/ListView/TableView.h"
#include "Kiv/src/SyncDialogs/SyncResources.h"
#include "Shared/src/Store/KivDb_Client.h"
#include "KivWindowFixture.h"
#include "Platform/WindowMessages/PostMessage.h"
#include "WinLib2/Window/Controls.h"
#include "WinLib2/Window/Dialog.h"
#include "WinLib2/Window/Messages.h"

namespace test {
namespace {

class SyncCommandsTest : public KivWindowTest {
protected:
    // A channel synchronized just now whose rule never expires: not due.
    ChannelId AddFreshChannel(const std::u16string& name) {
        ChannelId id = AddStoredChannel(name);
        KivDb db;
        ChannelInfo settings;
        Win::ErrorHolder err;
        db.LoadChannel(id, settings, err);
        settings.SetLastSync(SystemTime::Now());
        db.SaveChannel(id, settings, err);
        EXPECT_FALSE(err);
        return id;
    }
};

TEST_F(SyncCommandsTest, AfterActiveSyncWithNothingDueTheWindowIsMinimized) {
    AddFreshChannel(u"Fresh");
    MainController& kiv = Open();
    ASSERT_FALSE(Window().IsMinimized());
    kiv.OnUserMessage(kMsgSyncAfterActiveSync, 0, 0);
    Settle();
    EXPECT_TRUE(Window().IsMinimized());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(kiv.Busy(), 0u);
}

TEST_F(SyncCommandsTest, ARequestWhileTheChooserIsOpenIsIgnored) {
    AddFreshChannel(u"Fresh");
    MainController& kiv = Open();
    unsigned busyWhileOpen = 0;
    WhenDialogRuns([&](Win::Dow chooser) {
        busyWhileOpen = kiv.Busy();
        kiv.OnCommand(kCmdSynchronize, false);  // a second start: nothing happens
        kiv.OnUserMessage(kMsgSyncAfterActiveSync, 0, 0);
        Win::Dow(chooser).Post(Win::kWmClose);
    });
    kiv.OnCommand(kCmdSynchronize, false);
    Settle();
    EXPECT_EQ(busyWhileOpen, 1u);
    EXPECT_FALSE(Window().IsMinimized());  // the run after ActiveSync did not start
    EXPECT_EQ(kiv.Busy(), 0u);
    EXPECT_TRUE(boxes.empty());
}

using namespace SyncDialogIds;

// Acts on each dialog of a run in turn, as a person would: the first
// action for the first dialog that shows its control, and so on.
class DialogScript {
public:
    DialogScript& When(int control, std::function<void(Win::Dow)> action) {
        _steps.push_back({control, std::move(action)});
        return *this;
    }
    void Start() {
        _timer.setInterval(5);
        QObject::connect(&_timer, &QTimer::timeout, [this] {
            Win::Dow dialog = Win::ActiveModalDialog();
            if (_next >= _steps.size() || !dialog || !dialog.Child(_steps[_next].control))
                return;
            Step& step = _steps[_next++];
            step.action(dialog);
        });
        _timer.start();
    }
    bool Done() const { return _next == _steps.size(); }

private:
    struct Step {
        int control;
        std::function<void(Win::Dow)> action;
    };
    std::vector<Step> _steps;
    std::size_t _next = 0;
    QTimer _timer;
};

// The chooser's picture buttons act on the pen's press and lift.
void Press(Win::Dow dialog, int id) {
    auto* button = reinterpret_cast<QWidget*>(dialog.Child(id).Handle());
    ASSERT_NE(button, nullptr);
    QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
}

// Without a connection every channel of the run fails; the run still goes
// through the chooser, the progress dialog and the problems list.
TEST_F(SyncCommandsTest, TheIndexPagesRequestRunsTheChosenChannelsAndMinimizesKiv) {
    setenv("LARKVALE_CONNECTION", "none", 1);
    AddStoredChannel(u"A");
    MainController& kiv = Open();
    DialogScript script;
    script.When(kSynchronizeButton, [](Win::Dow chooser) { Press(chooser, kSynchronizeButton); })
        .When(kProblemText, [](Win::Dow problems) { problems.Post(Win::kWmCommand, Win::kIdOk); });
    script.Start();
    kiv.OnUserMessage(kMsgSyncFromIndex, 0, 0);
    Settle();
    unsetenv("LARKVALE_CONNECTION");
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(Window().IsMinimized());
    EXPECT_EQ(kiv.Rows().List()->TextOf(0, 2), u" !");
    EXPECT_EQ(kiv.Busy(), 0u);
}

// While kivctl synchronizes a channel its writer holds the channel: Kiv's
// run reports that channel as failed and goes on with the next.
TEST_F(SyncCommandsTest, AChannelThatKivctlIsWritingIsReportedAndTheRunGoesOn) {
    ChannelId held = AddStoredChannel(u"Held");
    AddStoredChannel(u"Free");
    MainController& kiv = Open();
    KivDb db;
    KivDbClient writer(db, held);  // as a running kivctl sync holds it
    ASSERT_FALSE(writer.ConstructionError()) << Win::ToNarrow(writer.ConstructionError().Text());
    std::vector<std::u16string> listed;
    DialogScript script;
    script.When(kSynchronizeButton, [](Win::Dow chooser) { Press(chooser, kSynchronizeButton); })
        .When(kProblemText, [&](Win::Dow problems) {
            Win::ListView list(problems.Child(kChannelList).Handle());
            for (int row = 0; row < list.ItemCount(); ++row)
                listed.push_back(list.ItemText(row, 0));
            problems.Post(Win::kWmCommand, Win::kIdOk);
        });
    script.Start();
    kiv.OnCommand(kCmdSynchronize, false);
    Settle();
    EXPECT_TRUE(script.Done());
    // The free channel was tried after the held one (nothing answers on port 9).
    EXPECT_NE(std::find(listed.begin(), listed.end(), u"Free"), listed.end());
    EXPECT_EQ(kiv.Rows().List()->TextOf(0, 2), u" !");
    EXPECT_EQ(kiv.Busy(), 0u);
}

// A close that comes while a run's dialogs are open (another program may
// post it) ends the window once the run has ended, never under it.
TEST_F(SyncCommandsTest, ClosingKivDuringARunEndsItAfterTheRun) {
    setenv("LARKVALE_CONNECTION", "none", 1);
    AddStoredChannel(u"A");
    Open();
    Win::Dow window = Window();
    bool openDuringRun = false;
    DialogScript script;
    script.When(kSynchronizeButton, [](Win::Dow chooser) { Press(chooser, kSynchronizeButton); })
        .When(kProblemText, [&](Win::Dow problems) {
            window.Post(Win::kWmClose);
            Settle();
            openDuringRun = Platform::FindWindowByClass(u"KivClass");
            problems.Post(Win::kWmCommand, Win::kIdOk);
        });
    script.Start();
    window.Post(Win::kWmCommand, kCmdSynchronize);  // as the tool button sends it
    Settle();
    unsetenv("LARKVALE_CONNECTION");
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(openDuringRun);
    EXPECT_FALSE(Platform::FindWindowByClass(u"KivClass"));
    WindowEnded();
}

}  // namespace
}  // namespace test
