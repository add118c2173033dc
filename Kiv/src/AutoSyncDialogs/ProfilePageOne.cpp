/*
 * Lets the user name a profile and tick its channels. Opening fills in the name and lists the
 * store's channels; from then on the tick marks live in the list view alone, until Next has
 * checked the input and carries name and ticks into the profile. The rows and the vector of
 * channel identifiers are built together and must stay parallel, since a row's number is the link
 * to its channel. The profile being edited is a local copy, which reaches the caller when the
 * dialog ends with OK.
 */
#include "Kiv/src/AutoSyncDialogs/ProfilePageOne.h"

#include <algorithm>
#include <vector>

#include "Kiv/src/AutoSyncDialogs/ProfileBoxes.h"
#include "Kiv/src/AutoSyncDialogs/ProfileDialogIds.h"
#include "Kiv/src/AutoSyncDialogs/TitleLine.h"
#include "Shared/src/Store/ChannelEnumerator.h"
#include "Shared/src/Store/DataFolder.h"
#include "WinLib2/Window/Controls.h"
#include "WinLib2/Window/Dialog.h"
#include "WinLib2/Window/Messages.h"

namespace {

bool Holds(const std::vector<ChannelId>& channels, ChannelId id) {
    return std::find(channels.begin(), channels.end(), id) != channels.end();
}

class PageOneController : public Win::DialogController {
public:
    explicit PageOneController(AutoSyncProfile& profile) : _profile(profile) {}

    bool OnInitDialog() override {
        Win::InitDialog(Window(), true, true);
        Window().Child(kProfileNameId).SetText(_profile.name);
        Win::ListView list = List();
        list.SetCheckBoxes(true);
        list.SetFullRowSelect(true);
        list.SetColumnHeader(false);
        list.InsertColumn(0, u"", list.ClientRect().Width() - Win::ListView::ScrollBarWidth() - 2);
        ListChannels();
        return true;
    }

    // The OK command and the click handled in OnControl both lead to Next, so neither way of
    // leaving the page skips its checks.
    bool OnCommand(int id) override {
        if (id != Win::kIdOk)
            return false;
        Next();
        return true;
    }

    bool OnControl(const Win::Notification& notification) override {
        if (notification.code != Win::kBnClicked)
            return false;
        switch (notification.id) {
            case Win::kIdOk:
                Next();
                return true;
            case Win::kIdCancel:
                EndDialog(Win::kIdCancel);
                return true;
            case kSelectAllChannelsId:
                CheckAll(true);
                return true;
            case kSelectNoChannelsId:
                CheckAll(false);
                return true;
        }
        return false;
    }

    bool OnPaint() override {
        PaintTitleLine(Window());
        return true;
    }

private:
    Win::ListView List() const { return Win::ListView(Window().Child(kProfileChannelsId).Handle()); }

    // Each channel goes in at the top, so the rows stand in the reverse of
    // the store's order; _rowChannels keeps the rows' identifiers.
    void ListChannels() {
        Win::ListView list = List();
        for (ChannelEnumerator channels(DataFolderPath()); !channels.AtEnd(); channels.Next()) {
            // Rows and identifiers both grow at the front: the store's channels A, B and C end as
            // rows C, B, A, and _rowChannels holds C, B, A. Adding to the end of just one of them
            // would tie a tick mark to the wrong channel. The new row is 0, which is the one
            // ticked next.
            list.InsertItem(0, channels.Settings().Name());
            list.SetItemChecked(0, Holds(_profile.channels, channels.Id()));
            _rowChannels.insert(_rowChannels.begin(), channels.Id());
        }
    }

    void CheckAll(bool checked) {
        Win::ListView list = List();
        for (int row = 0; row < list.ItemCount(); ++row)
            list.SetItemChecked(row, checked);
    }

    // No rows means no, so a store without channels keeps Next from closing the page, even when
    // the profile still holds channels that the store has lost.
    bool AnyChecked() const {
        const Win::ListView list = List();
        for (int row = 0; row < list.ItemCount(); ++row) {
            if (list.IsItemChecked(row))
                return true;
        }
        return false;
    }

    // Refused input brings up one message, the one about the name first, and leaves the page open
    // and the profile as it was. Whether another profile has the name is not asked here; the
    // rounds do that after page II.
    void Next() {
        const std::u16string name = Window().Child(kProfileNameId).Text();
        if (name.empty()) {
            ShowProfileMessage(Window(), u"Please specify profile name.", u"Autosync");
            return;
        }
        if (!AnyChecked()) {
            ShowProfileMessage(Window(), u"Please check at least one channel.", u"Autosync");
            return;
        }
        _profile.name = name;
        TakeChecks();
        EndDialog(Win::kIdOk);
    }

    // Applies differences instead of rebuilding the vector, so channels without a row stay and the
    // kept ones hold their order. With 5 and 9 held and rows 7 (checked) and 5 (unchecked), 7 is
    // appended, giving 5, 9, 7, then 5 is removed, giving 9, 7; no row stands for 9, so it is left
    // alone.
    void TakeChecks() {
        const Win::ListView list = List();
        std::vector<ChannelId>& channels = _profile.channels;
        for (int row = 0; row < static_cast<int>(_rowChannels.size()); ++row) {
            const ChannelId id = _rowChannels[static_cast<std::size_t>(row)];
            const bool held = Holds(channels, id);
            if (list.IsItemChecked(row) && !held)
                channels.push_back(id);
            else if (!list.IsItemChecked(row) && held)
                channels.erase(std::remove(channels.begin(), channels.end(), id), channels.end());
        }
    }

    AutoSyncProfile& _profile;
    std::vector<ChannelId> _rowChannels;
};

}  // namespace

Win::DialogTemplate ProfilePageOneTemplate() {
    using Win::ControlClass;
    Win::DialogTemplate dialog;
    dialog.id = kProfilePageOneDialogId;
    dialog.title = u"Autosync";
    dialog.rect = {0, 0, 160, 164};
    dialog.items = {
        {ControlClass::eStatic,
         kProfileTitleId,
         u"Autosynchronization Profile - Part I",
         {4, 14, 156, 24},
         0},
        {ControlClass::eStatic, 0, u"Profile Name:", {4, 28, 156, 37}, 0},
        {ControlClass::eEdit, kProfileNameId, u"", {4, 38, 156, 50}, 0},
        {ControlClass::eStatic, 0, u"Channels to Synchronize:", {4, 54, 156, 63}, 0},
        {ControlClass::eListView, kProfileChannelsId, u"", {4, 64, 156, 128}, 0},
        {ControlClass::ePushButton, kSelectAllChannelsId, u"Select All", {4, 132, 78, 144}, 0},
        {ControlClass::ePushButton, kSelectNoChannelsId, u"Select None", {82, 132, 156, 144}, 0},
        {ControlClass::ePushButton, Win::kIdOk, u"Next >", {4, 148, 78, 160}, Win::kStyleDefaultButton},
        {ControlClass::ePushButton, Win::kIdCancel, u"Cancel", {82, 148, 156, 160}, 0},
    };
    return dialog;
}

bool EditProfilePageI(Win::Dow owner, AutoSyncProfile& profile) {
    // The controller keeps a reference to this copy, so it must be declared before the controller
    // and outlive it.
    AutoSyncProfile edited = profile;
    PageOneController controller(edited);
    Win::ErrorHolder err;
    if (Win::RunModalDialog(owner, ProfilePageOneTemplate(), controller, err) != Win::kIdOk)
        return false;
    profile = std::move(edited);
    return true;
}
