// The main window's starts of a synchronization as a person and the system
// meet them: the busy word, the run after ActiveSync with nothing due, and
// a request that comes while a run is going.
#include <gtest/gtest.h>

#include "Kiv/src/App/CommandIds.h"
#include "KivWindowFixture.h"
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

}  // namespace
}  // namespace test
