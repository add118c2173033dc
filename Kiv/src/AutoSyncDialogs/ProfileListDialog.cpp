/*
 * Shows the profiles one per row and carries each button press straight into the caller's vector.
 * Row n stands for element n of that vector, and the changes keep the two in step: a new profile
 * goes to the end of both, an edit rewrites one row's text, a delete rebuilds the rows. New and
 * edited profiles go through the wizard rounds as separate objects first, so a cancelled wizard
 * leaves the list as it was.
 */
#include "Kiv/src/AutoSyncDialogs/ProfileListDialog.h"

#include "Kiv/src/AutoSync/ProfileList.h"
#include "Kiv/src/AutoSyncDialogs/ProfileBoxes.h"
#include "Kiv/src/AutoSyncDialogs/ProfileDialogIds.h"
#include "Kiv/src/AutoSyncDialogs/ProfileRounds.h"
#include "Kiv/src/AutoSyncDialogs/TitleLine.h"
#include "Platform/Time/LocalTime.h"
#include "WinLib2/Window/Bitmap.h"
#include "WinLib2/Window/Controls.h"
#include "WinLib2/Window/Dialog.h"
#include "WinLib2/Window/Messages.h"

namespace {

constexpr int kIconWidth = 16;
constexpr Win::Colour kMagenta{255, 0, 255};

class ProfileListController : public Win::DialogController {
public:
    explicit ProfileListController(ProfileList& profiles) : _profiles(profiles) {}

    bool OnInitDialog() override {
        Win::InitDialog(Window(), true, true);
        Win::ListView list = List();
        list.SetFullRowSelect(true);
        list.SetColumnHeader(false);
        // The one column leaves room for a vertical scroll bar, so that its appearance does not
        // call for a horizontal one: 240 pixels inside and a bar of 17 give a column of 221.
        list.InsertColumn(0, u"", list.ClientRect().Width() - Win::ListView::ScrollBarWidth() - 2);
        LoadIcon();
        list.SetSmallImages(_icons);
        FillRows();
        return true;
    }

    bool OnControl(const Win::Notification& notification) override {
        if (notification.code != Win::kBnClicked)
            return false;
        switch (notification.id) {
            case kNewProfileId:
                NewProfile();
                return true;
            case kEditProfileId:
                EditProfile();
                return true;
            case kDeleteProfileId:
                DeleteProfile();
                return true;
        }
        return false;
    }

    bool OnPaint() override {
        PaintTitleLine(Window());
        return true;
    }

private:
    Win::ListView List() const { return Win::ListView(Window().Child(kProfileListId).Handle()); }

    // Without its picture the list shows the names alone.
    void LoadIcon() {
        Win::DdBitmap strip;
        Win::ErrorHolder err;
        strip.Load(kProfileIconId, err);
        if (err)
            return;
        _icons.Create(kIconWidth, strip.Height(), 1, 1);
        _icons.AddMasked(strip, kMagenta);
    }

    int AppendRow(const AutoSyncProfile& profile) {
        Win::ListView list = List();
        const int row = list.InsertItem(list.ItemCount(), profile.name);
        list.SetItemImage(row, 0);
        return row;
    }

    void FillRows() {
        List().DeleteAllItems();
        for (const AutoSyncProfile& profile : _profiles)
            AppendRow(profile);
    }

    // The selected profile's index, kNoProfile for none.
    std::size_t Selected() const {
        const int row = List().SelectedItem();
        // A negative row means no selection; the upper bound keeps a row without a profile from
        // being used as an index.
        if (row < 0 || static_cast<std::size_t>(row) >= _profiles.size())
            return kNoProfile;
        return static_cast<std::size_t>(row);
    }

    void NewProfile() {
        AutoSyncProfile profile = NewAutoSyncProfile(Platform::LocalTimeNow());
        // The profile is not in the list yet, so it has no index of its own for the name check to
        // leave out.
        if (!RunProfileRounds(Window(), profile, _profiles, kNoProfile, kNewProfileConflict))
            return;
        AppendProfile(_profiles, std::move(profile));
        Win::ListView list = List();
        // The row is made from the stored element, since profile has been moved from.
        const int row = AppendRow(_profiles.back());
        list.EnsureVisible(row);
        list.SelectItem(row);
    }

    void EditProfile() {
        const std::size_t index = Selected();
        if (index == kNoProfile)
            return;
        // The rounds write into the profile they are given after each accepted page, so they get a
        // copy; otherwise cancelling page II would leave page I's changes in the list.
        AutoSyncProfile copy = _profiles[index];
        if (!RunProfileRounds(Window(), copy, _profiles, index, kEditProfileConflict))
            return;
        _profiles[index] = std::move(copy);
        List().SetItemText(static_cast<int>(index), 0, _profiles[index].name);
    }

    void DeleteProfile() {
        const std::size_t index = Selected();
        if (index == kNoProfile)
            return;
        if (!AskProfileQuestion(
                Window(), u"The selected profile will be permanently deleted.\n\nDo you wish to proceed?",
                u"Delete"))
            return;
        // With A, B and C in the list and row 1 selected, the vector becomes A, C. Without new
        // rows, row 1 would still read B while index 1 already means C.
        RemoveProfileAt(_profiles, index);
        // The list view removes rows only all at once; the others come back
        // in their order.
        FillRows();
    }

    ProfileList& _profiles;
    Win::ImageList _icons;
};

}  // namespace

// The rectangles give left, top, right and bottom: the three buttons span 4 to 52, 56 to 104 and
// 108 to 156, each 48 wide with gaps of 4, and leave a margin of 4 in a dialog 160 wide.
Win::DialogTemplate ProfileListTemplate() {
    using Win::ControlClass;
    Win::DialogTemplate dialog;
    dialog.id = kProfileListDialogId;
    dialog.title = u"Autosync";
    dialog.rect = {0, 0, 160, 164};
    dialog.items = {
        {ControlClass::eStatic, kProfileTitleId, u"Autosynchronization Profiles", {4, 14, 156, 24}, 0},
        {ControlClass::eListView, kProfileListId, u"", {4, 28, 156, 144}, 0},
        {ControlClass::ePushButton, kNewProfileId, u"New...", {4, 148, 52, 160}, 0},
        {ControlClass::ePushButton, kEditProfileId, u"Edit...", {56, 148, 104, 160}, 0},
        {ControlClass::ePushButton, kDeleteProfileId, u"Delete", {108, 148, 156, 160}, 0},
    };
    return dialog;
}

bool RunProfileListDialog(Win::Dow owner, std::vector<AutoSyncProfile>& profiles) {
    ProfileListController controller(profiles);
    Win::ErrorHolder err;
    return Win::RunModalDialog(owner, ProfileListTemplate(), controller, err) == Win::kIdOk;
}
