// Schedule profiles from the main window: a profile's run on its
// notification, put off while Kiv is busy, and the "Run after ActiveSync"
// item.
#include <gtest/gtest.h>

#include "Kiv/src/App/CommandIds.h"
#include "Kiv/src/App/MainMenu.h"
#include "Kiv/src/App/RelayedCommandLine.h"
#include "Kiv/src/AutoSync/ProfileFile.h"
#include "Kiv/src/AutoSync/Schedule.h"
#include "KivWindowFixture.h"
#include "Platform/Notify/NotificationDatabase.h"
#include "Platform/Time/FileTime.h"
#include "Platform/Time/LocalTime.h"
#include "WinLib2/Registry.h"
#include "WinLib2/Window/Messages.h"

namespace test {
namespace {

// Checks what a profile's command line does without waiting for its time to come. SaveProfile
// stores the profile, Relay hands the running controller a line through the registry, and Pending
// reads the notification database to show whether a run was put off. The menu item is checked
// against both the trigger and its check mark.
class ProfileCommandsTest : public KivWindowTest {
protected:
    // Saves a list that holds this profile alone, with the other settings those of a new profile
    // made now.
    void SaveProfile(const std::u16string& name, std::vector<ChannelId> channels) {
        AutoSyncProfile profile = NewAutoSyncProfile(Platform::LocalTimeNow());
        profile.name = name;
        profile.channels = std::move(channels);
        ProfileList list{profile};
        Win::ErrorHolder err;
        SaveProfiles(list, err);
        ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
    }
    // As a second start of Kiv hands over a command line.
    void Relay(MainController& kiv, const std::u16string& line) {
        Win::SimpleKey key;
        ASSERT_NE(key.Create(Win::Registry::kLocalMachine, Win::kKivKey), Win::KeyCreation::eFailed);
        ASSERT_TRUE(key.SetText(kCommandLineValue, line));
        kiv.OnUserMessage(kMsgCommandLineWaiting, 0, 0);
    }
    // Gives an empty list also when the database cannot be opened or its handles cannot be read,
    // and leaves out an entry that cannot be read.
    std::vector<Platform::TimeNotification> Pending() {
        Platform::NotificationDatabase db;
        std::vector<Platform::TimeNotification> pending;
        std::vector<std::uint32_t> handles;
        if (!db.Open(Platform::NotificationDatabasePath()) || !db.Handles(handles))
            return pending;
        for (std::uint32_t handle : handles) {
            Platform::TimeNotification notification;
            if (db.Get(handle, notification))
                pending.push_back(notification);
        }
        return pending;
    }
};

TEST_F(ProfileCommandsTest, AProfilesRunIsPutOffFiveMinutesWhileASynchronizationIsChosen) {
    ChannelId id = AddStoredChannel(u"A");
    SaveProfile(u"Morning", {id});
    MainController& kiv = Open();
    bool chooserOpened = false;
    // The step runs inside the Synchronize command, while its chooser is still open. That is what
    // makes Kiv busy when the profile's line arrives.
    WhenDialogRuns([&](Win::Dow chooser) {
        chooserOpened = true;
        Relay(kiv, u"AutoSync \"Morning\"");  // its notification starts Kiv meanwhile
        Settle();
        chooser.Post(Win::kWmClose);
    });
    // Taken before the command, so that the time of the request cannot lie before it.
    std::uint64_t before = 0;
    ASSERT_TRUE(Platform::SystemTimeToFileTime(Platform::LocalTimeNow(), before));
    kiv.OnCommand(kCmdSynchronize, false);
    Settle();
    ASSERT_TRUE(chooserOpened);
    std::vector<Platform::TimeNotification> pending = Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].arguments, u"AutoSync \"Morning\"");
    // Five minutes from the request, not the profile's next weekly run.
    std::uint64_t start = 0;
    ASSERT_TRUE(Platform::SystemTimeToFileTime(pending[0].start, start));
    // File times count units of 100 nanoseconds: 10,000,000 a second, 600,000,000 a minute. The
    // bounds leave a minute on either side of the expected five, so the test does not hang on
    // exact seconds.
    constexpr std::uint64_t kMinute = 60ull * 10'000'000ull;
    EXPECT_GE(start, before + 4 * kMinute);
    EXPECT_LE(start, before + 6 * kMinute);
    // Cancelling the chooser ends the busy state, even though a request came in meanwhile.
    EXPECT_EQ(kiv.Busy(), 0u);
}

TEST_F(ProfileCommandsTest, AnUnknownOrUnnamedProfileDoesNothing) {
    AddStoredChannel(u"A");
    SaveProfile(u"Morning", {1});
    MainController& kiv = Open(u"AutoSync \"morning\"");  // names differ in case: no such profile
    // The second case is the word with no name after it.
    Relay(kiv, u"AutoSync");
    Settle();
    EXPECT_TRUE(boxes.empty());
    // Neither line may leave a run put off for later, or start one now, which would minimize the
    // window.
    EXPECT_TRUE(Pending().empty());
    EXPECT_FALSE(Window().IsMinimized());
}

TEST_F(ProfileCommandsTest, RunAfterActiveSyncIsCheckedWhenItIsOn) {
    AddStoredChannel(u"A");
    MainController& kiv = Open();
    // The menu is fetched once and asked again after each command, so the check mark has to change
    // in the menu the bar already holds.
    Win::Menu menu = kiv.Bar().PopupMenuAt(kMenuButtonIndex);
    EXPECT_FALSE(menu.IsItemChecked(kCmdRunAfterActiveSync));
    kiv.OnCommand(kCmdRunAfterActiveSync, false);
    EXPECT_TRUE(IsActiveSyncTriggerOn());
    EXPECT_TRUE(menu.IsItemChecked(kCmdRunAfterActiveSync));
    kiv.OnCommand(kCmdRunAfterActiveSync, false);
    EXPECT_FALSE(IsActiveSyncTriggerOn());
    EXPECT_FALSE(menu.IsItemChecked(kCmdRunAfterActiveSync));
}

}  // namespace
}  // namespace test
