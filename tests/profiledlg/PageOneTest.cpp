#include <algorithm>

#include "Kiv/src/AutoSyncDialogs/ProfileDialogIds.h"
#include "Kiv/src/AutoSyncDialogs/ProfilePageOne.h"
#include "ProfileDialogDriver.h"
#include "Shared/src/Store/ChannelEnumerator.h"
#include "Shared/src/Store/DataFolder.h"
#include "WinLib2/Window/Messages.h"

namespace profiledlg {
namespace {

using PageOne = ProfileDialogDriver;

constexpr ChannelId kDeletedChannel = 0x77;

TEST_F(PageOne, ShowsTheNameAndEveryChannelOfTheStoreCheckedWhenTheProfileHoldsIt) {
    std::vector<std::u16string> enumerated;
    for (ChannelEnumerator each(DataFolderPath()); !each.AtEnd(); each.Next())
        enumerated.insert(enumerated.begin(), each.Settings().Name());
    AutoSyncProfile profile = Profile(u"Morning", {channels[1]});
    WhenRunning([&](Win::Dow dialog) {
        EXPECT_EQ(dialog.Child(kProfileTitleId).Text(), u"Autosynchronization Profile - Part I");
        EXPECT_EQ(dialog.Child(kProfileNameId).Text(), u"Morning");
        const Win::ListView list = ListOf(dialog, kProfileChannelsId);
        std::vector<std::u16string> rows;
        for (int row = 0; row < list.ItemCount(); ++row)
            rows.push_back(list.ItemText(row, 0));
        // Each channel goes in at the top as the store lists them.
        EXPECT_EQ(rows, enumerated);
        EXPECT_EQ(CheckedNames(dialog), std::vector<std::u16string>{u"Beta"});
        EXPECT_EQ(ButtonOf(dialog, Win::kIdOk).Text(), u"Next >");
        Screenshot(dialog, "profile-page-1");
        Press(dialog, kSelectAllChannelsId);
        EXPECT_EQ(CheckedNames(dialog).size(), 3u);
        Press(dialog, kSelectNoChannelsId);
        EXPECT_TRUE(CheckedNames(dialog).empty());
        Press(dialog, Win::kIdCancel);
    });
    EXPECT_FALSE(EditProfilePageI(Win::Dow(), profile));
    EXPECT_EQ(profile, Profile(u"Morning", {channels[1]}));
}

TEST_F(PageOne, AsksForTheNameFirstThenForAChannelAndStaysOpen) {
    AutoSyncProfile profile = Profile(u"", {});
    WhenRunning([&](Win::Dow dialog) {
        Press(dialog, Win::kIdOk);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, u"Please specify profile name.");
        EXPECT_EQ(messages[0].caption, u"Autosync");
        EXPECT_EQ(messages[0].buttons, Platform::MessageButtons::eOk);
        EXPECT_EQ(messages[0].owner, dialog.Handle());
        Enter(dialog, u"Morning", {});
        Press(dialog, Win::kIdOk);
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[1].text, u"Please check at least one channel.");
        EXPECT_EQ(messages[1].caption, u"Autosync");
        EXPECT_EQ(Win::ActiveModalDialog(), dialog);
        Press(dialog, Win::kIdCancel);
    });
    EXPECT_FALSE(EditProfilePageI(Win::Dow(), profile));
    EXPECT_EQ(profile.name, u"");
}

TEST_F(PageOne, NextAppendsNewlyCheckedChannelsRemovesUncheckedOnesAndKeepsDeletedOnes) {
    AutoSyncProfile profile = Profile(u"Morning", {channels[0], kDeletedChannel, channels[1]});
    WhenRunning([&](Win::Dow dialog) {
        Enter(dialog, u"Evening <&>", {u"Beta", u"Gamma"});
        // The done button does what "Next >" does.
        dialog.Post(Win::kWmCommand, Win::kIdOk);
    });
    ASSERT_TRUE(EditProfilePageI(Win::Dow(), profile));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(profile.name, u"Evening <&>");
    EXPECT_EQ(profile.channels, (std::vector<ChannelId>{kDeletedChannel, channels[1], channels[2]}));
}

}  // namespace
}  // namespace profiledlg
