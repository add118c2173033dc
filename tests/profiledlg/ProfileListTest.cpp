/*
 * Runs the profile list dialog on two profiles and checks its rows, its message boxes and the
 * vector that it edits in place. The steps are nested: the outer one works the list, and before it
 * presses New or Edit it prepares a step for page I, which prepares one for page II. Such a press
 * returns only when the pages are done, so the checks after it see the outcome. Each outer step
 * ends by posting OK to the list, which lets Run return for the final checks.
 */
#include <algorithm>

#include "Kiv/src/AutoSyncDialogs/ProfileDialogIds.h"
#include "Kiv/src/AutoSyncDialogs/ProfileListDialog.h"
#include "ProfileDialogDriver.h"
#include "WinLib2/Window/Messages.h"

namespace profiledlg {
namespace {

// The starting state for each test: row 0 is Morning with Alpha, row 1 is Evening with Beta and
// Gamma. Tests use row numbers and indexes into profiles interchangeably.
class ProfileListDialog : public ProfileDialogDriver {
protected:
    ProfileListDialog() {
        profiles = {Profile(u"Morning", {channels[0]}), Profile(u"Evening", {channels[1], channels[2]})};
    }

    static Win::ListView List(Win::Dow dialog) { return ListOf(dialog, kProfileListId); }
    static std::vector<std::u16string> Rows(Win::Dow dialog) {
        std::vector<std::u16string> rows;
        const Win::ListView list = List(dialog);
        for (int row = 0; row < list.ItemCount(); ++row)
            rows.push_back(list.ItemText(row, 0));
        return rows;
    }
    // Page I gets name and the checked channels; page II is finished as it opens.
    static void Pages(
        const std::u16string& name, const std::vector<std::u16string>& checked,
        std::function<void()> afterPageTwo = [] {}) {
        // These steps run after Pages has returned, so they capture its arguments by value;
        // references would dangle by then.
        WhenRunning([=](Win::Dow pageOne) {
            Enter(pageOne, name, checked);
            // Prepared before page I's OK is pressed, as page II follows from that press.
            // afterPageTwo still runs within page II's step, before that dialog's loop can end, so
            // it can prepare for whatever dialog comes next.
            WhenRunning([=](Win::Dow pageTwo) {
                Press(pageTwo, Win::kIdOk);
                afterPageTwo();
            });
            Press(pageOne, Win::kIdOk);
        });
    }
    // Blocks until the list is closed, so the outer step must be prepared beforehand. The dialog
    // gets an empty owner.
    bool Run() { return RunProfileListDialog(Win::Dow(), profiles); }

    std::vector<AutoSyncProfile> profiles;
};

TEST_F(ProfileListDialog, ListsTheProfilesByNameWithTheProfileIconAndNoColumnHeader) {
    WhenRunning([&](Win::Dow dialog) {
        EXPECT_EQ(dialog.Child(kProfileTitleId).Text(), u"Autosynchronization Profiles");
        EXPECT_EQ(Rows(dialog), (std::vector<std::u16string>{u"Morning", u"Evening"}));
        const Win::ListView list = List(dialog);
        EXPECT_EQ(list.ItemImage(0), 0);
        EXPECT_EQ(list.ItemImage(1), 0);
        EXPECT_FALSE(list.HasColumnHeader());
        // The column leaves room for a scroll bar and two more pixels: a client width of 200 and a
        // scroll bar of 16 would give 182.
        EXPECT_EQ(list.ColumnWidth(0), list.ClientRect().Width() - Win::ListView::ScrollBarWidth() - 2);
        EXPECT_EQ(ButtonOf(dialog, kNewProfileId).Text(), u"New...");
        EXPECT_EQ(ButtonOf(dialog, kEditProfileId).Text(), u"Edit...");
        EXPECT_EQ(ButtonOf(dialog, kDeleteProfileId).Text(), u"Delete");
        Screenshot(dialog, "profile-list");
        // Without a selection, Edit and Delete do nothing.
        Press(dialog, kEditProfileId);
        Press(dialog, kDeleteProfileId);
        // The list is still the innermost dialog, so neither press has left a page open; that no
        // message box came up either is checked after Run.
        EXPECT_EQ(Win::ActiveModalDialog(), dialog);
        // The command is only queued here; the dialog acts on it once this step has returned to
        // its loop.
        dialog.Post(Win::kWmCommand, Win::kIdOk);
    });
    EXPECT_TRUE(Run());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(profiles.size(), 2u);
}

TEST_F(ProfileListDialog, ANewProfileNamedLikeAnotherGoesBackToPageOneWithItsEntriesKept) {
    WhenRunning([&](Win::Dow dialog) {
        // All the steps nested here run during the press of New below, so capturing by reference
        // is fine.
        Pages(u"Morning", {u"Gamma"}, [&] {
            // The conflict is told after page II; page I comes again as it was left.
            WhenRunning([&](Win::Dow pageOne) {
                ASSERT_EQ(messages.size(), 1u);
                EXPECT_EQ(messages[0].text,
                          u"A profile with name 'Morning' already exists.\n\nPlease specify another name.");
                EXPECT_EQ(messages[0].caption, u"New Profile");
                EXPECT_EQ(pageOne.Child(kProfileNameId).Text(), u"Morning");
                EXPECT_EQ(CheckedNames(pageOne), std::vector<std::u16string>{u"Gamma"});
                // Names that differ only in case are different profiles.
                Pages(u"morning", {u"Gamma", u"Alpha"});
            });
        });
        Press(dialog, kNewProfileId);
        EXPECT_EQ(Rows(dialog), (std::vector<std::u16string>{u"Morning", u"Evening", u"morning"}));
        // The new profile is appended as the third row and becomes the selection.
        EXPECT_EQ(List(dialog).SelectedItem(), 2);
        EXPECT_EQ(List(dialog).ItemImage(2), 0);
        dialog.Post(Win::kWmCommand, Win::kIdOk);
    });
    EXPECT_TRUE(Run());
    ASSERT_EQ(profiles.size(), 3u);
    EXPECT_EQ(profiles[2].name, u"morning");
    // Page I appends the channels in row order: the store's last first.
    std::vector<ChannelId> held = profiles[2].channels;
    std::sort(held.begin(), held.end());
    // Only held is sorted, so this relies on ids rising in the order in which the channels were
    // created.
    EXPECT_EQ(held, (std::vector<ChannelId>{channels[0], channels[2]}));
    EXPECT_EQ(profiles[2].recurrence.kind, RecurrenceKind::eWeekly);
    EXPECT_EQ(profiles[2].recurrence.start.milliseconds, 0);
    // Just the first name, 'Morning', met a conflict; 'morning' went through without a second
    // message.
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(ProfileListDialog, CancellingEitherPageOfNewAddsNothing) {
    WhenRunning([&](Win::Dow dialog) {
        WhenRunning([](Win::Dow pageOne) { Press(pageOne, Win::kIdCancel); });
        Press(dialog, kNewProfileId);
        WhenRunning([](Win::Dow pageOne) {
            Enter(pageOne, u"Noon", {u"Alpha"});
            WhenRunning([](Win::Dow pageTwo) { Press(pageTwo, Win::kIdCancel); });
            Press(pageOne, Win::kIdOk);
        });
        Press(dialog, kNewProfileId);
        EXPECT_EQ(Rows(dialog).size(), 2u);
        dialog.Post(Win::kWmCommand, Win::kIdOk);
    });
    EXPECT_TRUE(Run());
    EXPECT_EQ(profiles.size(), 2u);
}

TEST_F(ProfileListDialog, EditKeepsItsOwnNameRefusesAnothersAndUpdatesTheRow) {
    WhenRunning([&](Win::Dow dialog) {
        // Selected once for both edits below: the first must leave row 1 selected, or the second
        // press would do nothing.
        List(dialog).SelectItem(1);
        // Its own name is no conflict.
        Pages(u"Evening", {u"Alpha"});
        Press(dialog, kEditProfileId);
        EXPECT_TRUE(messages.empty());
        // The second edit first asks for the other profile's name, is refused, and then settles on
        // Night. Evening's channels thus go from Beta and Gamma to Alpha in the first edit, and to
        // Beta in this one.
        Pages(u"Morning", {u"Beta"}, [&] {
            WhenRunning([&](Win::Dow pageOne) {
                ASSERT_EQ(messages.size(), 1u);
                EXPECT_EQ(messages[0].text,
                          u"The name 'Morning' is already used by another profile.\n\nPlease specify another "
                          u"name.");
                EXPECT_EQ(messages[0].caption, u"Edit Profile");
                EXPECT_EQ(CheckedNames(pageOne), std::vector<std::u16string>{u"Beta"});
                Pages(u"Night", {u"Beta"});
            });
        });
        Press(dialog, kEditProfileId);
        EXPECT_EQ(Rows(dialog), (std::vector<std::u16string>{u"Morning", u"Night"}));
        dialog.Post(Win::kWmCommand, Win::kIdOk);
    });
    EXPECT_TRUE(Run());
    ASSERT_EQ(profiles.size(), 2u);
    EXPECT_EQ(profiles[1].name, u"Night");
    EXPECT_EQ(profiles[1].channels, std::vector<ChannelId>{channels[1]});
    // Compared as a whole with a freshly built profile, so a change to the neighbour's recurrence
    // or channels would show too.
    EXPECT_EQ(profiles[0], Profile(u"Morning", {channels[0]}));
}

TEST_F(ProfileListDialog, CancellingPageTwoOfEditLeavesTheProfileExactlyAsItWas) {
    const AutoSyncProfile before = profiles[0];
    WhenRunning([&](Win::Dow dialog) {
        List(dialog).SelectItem(0);
        WhenRunning([](Win::Dow pageOne) {
            Enter(pageOne, u"Changed", {u"Beta"});
            WhenRunning([](Win::Dow pageTwo) {
                TapTab(pageTwo, 0);
                Press(pageTwo, Win::kIdCancel);
            });
            Press(pageOne, Win::kIdOk);
        });
        Press(dialog, kEditProfileId);
        EXPECT_EQ(Rows(dialog)[0], u"Morning");
        dialog.Post(Win::kWmCommand, Win::kIdOk);
    });
    EXPECT_TRUE(Run());
    EXPECT_EQ(profiles[0], before);
}

TEST_F(ProfileListDialog, DeleteAsksFirstAndRemovesOnlyOnYes) {
    // The first press of Delete is answered No and the second Yes.
    answers = {Platform::MessageAnswer::eNo, Platform::MessageAnswer::eYes};
    WhenRunning([&](Win::Dow dialog) {
        List(dialog).SelectItem(0);
        Press(dialog, kDeleteProfileId);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text,
                  u"The selected profile will be permanently deleted.\n\nDo you wish to proceed?");
        EXPECT_EQ(messages[0].caption, u"Delete");
        EXPECT_EQ(messages[0].icon, Platform::MessageIcon::eQuestion);
        EXPECT_EQ(messages[0].buttons, Platform::MessageButtons::eYesNo);
        EXPECT_EQ(Rows(dialog).size(), 2u);
        // Nothing is selected anew, so the refused deletion must have kept the selection.
        Press(dialog, kDeleteProfileId);
        EXPECT_EQ(Rows(dialog), std::vector<std::u16string>{u"Evening"});
        EXPECT_EQ(List(dialog).ItemImage(0), 0);
        dialog.Post(Win::kWmCommand, Win::kIdOk);
    });
    EXPECT_TRUE(Run());
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles[0].name, u"Evening");
}

}  // namespace
}  // namespace profiledlg
