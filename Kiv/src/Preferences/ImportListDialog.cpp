/*
 * Offers the channel files of one folder for checking and returns the paths of the checked ones.
 * ShowFolder fills the list from ChannelFilesIn, at first for the default folder and again after
 * each choice in the folder dialog. The list shows bare names, while _paths holds the full paths
 * in the same order, so the row number is the only link between them. OK turns the checked rows
 * into _checked, which RunImportListDialog hands to its caller.
 */
#include "Kiv/src/Preferences/ImportListDialog.h"

#include "Kiv/src/Preferences/ChannelFileList.h"
#include "Kiv/src/Preferences/DisplayName.h"
#include "Kiv/src/Preferences/FolderDialog.h"
#include "WinLib2/Window/Controls.h"
#include "WinLib2/Window/Dialog.h"
#include "WinLib2/Window/Messages.h"
#include "WinLib2/Window/Shell.h"

namespace {

constexpr char16_t kFolderPrompt[] = u"Please, select a folder that contains Larkvale's configuration files.";

class ImportListController : public Win::DialogController {
public:
    // Empty until OK has been handled, so it is meant to be read after the dialog has ended.
    std::vector<std::u16string> CheckedPaths() const { return _checked; }

    bool OnInitDialog() override {
        Win::InitDialog(Window(), true, false);
        Win::ListView list = List();
        list.SetCheckBoxes(true);
        list.SetFullRowSelect(true);
        // The column leaves room for a vertical scroll bar: a client width of 200 and a bar of 15
        // give 183.
        list.InsertColumn(0, u"Name", list.ClientRect().Width() - Win::ListView::ScrollBarWidth() - 2);
        ShowFolder(DefaultImportFolder());
        return true;
    }

    bool OnCommand(int id) override {
        if (id != Win::kIdOk)
            return false;
        const Win::ListView list = List();
        // The checks are read while the list still exists. Since _paths is sorted, the checked
        // paths come out in ascending order too.
        for (int row = 0; row < static_cast<int>(_paths.size()); ++row) {
            if (list.IsItemChecked(row))
                _checked.push_back(_paths[static_cast<std::size_t>(row)]);
        }
        EndDialog(Win::kIdOk);
        return true;
    }

    bool OnControl(const Win::Notification& notification) override {
        if (notification.code != Win::kBnClicked)
            return false;
        switch (notification.id) {
            case kImportChooseFolderId:
                ChooseFolder();
                return true;
            case kImportSelectAllId:
                CheckAll(true);
                return true;
            case kImportSelectNoneId:
                CheckAll(false);
                return true;
        }
        return false;
    }

private:
    Win::ListView List() const { return Win::ListView(Window().Child(kImportFileListId).Handle()); }

    // Replaces the rows and _paths together. Row n must stay the file _paths[n], so neither may be
    // sorted or changed alone. Checks made in the folder shown before are lost with its rows.
    void ShowFolder(const std::u16string& folder) {
        Win::WaitCursor waiting;
        _folder = folder;
        Window().Child(kImportFolderLabelId).SetText(folder);
        Win::ListView list = List();
        list.DeleteAllItems();
        _paths = ChannelFilesIn(folder);
        for (int row = 0; row < static_cast<int>(_paths.size()); ++row)
            list.InsertItem(row, DisplayNameOf(_paths[static_cast<std::size_t>(row)]));
    }

    void ChooseFolder() {
        std::u16string folder;
        // The dialog opens at the folder now shown. Its answer goes into a local string, so that
        // Cancel, or OK with nothing selected, leaves the list and _folder as they are.
        if (RunFolderDialog(Window(), kFolderPrompt, _folder, folder) && !folder.empty())
            ShowFolder(folder);
    }

    void CheckAll(bool checked) {
        Win::ListView list = List();
        for (int row = 0; row < list.ItemCount(); ++row)
            list.SetItemChecked(row, checked);
    }

    // The folder now shown, kept as the starting point for the next choice.
    std::u16string _folder;
    std::vector<std::u16string> _paths;
    std::vector<std::u16string> _checked;
};

}  // namespace

Win::DialogTemplate ImportListTemplate() {
    using Win::ControlClass;
    Win::DialogTemplate dialog;
    dialog.id = kImportListDialogId;
    dialog.title = u"Import";
    dialog.rect = {0, 0, 160, 180};
    // The rectangles are edges, not sizes: the label ends at 130 and the "..." button beside it
    // starts at 134. The label starts empty and gets its text from ShowFolder.
    dialog.items = {
        {ControlClass::eStatic, kImportFolderLabelId, u"", {4, 16, 130, 36}, 0},
        {ControlClass::ePushButton, kImportChooseFolderId, u"...", {134, 16, 156, 28}, 0},
        {ControlClass::eListView, kImportFileListId, u"", {4, 38, 156, 158}, 0},
        {ControlClass::ePushButton, kImportSelectAllId, u"Select all", {4, 162, 54, 176}, 0},
        {ControlClass::ePushButton, kImportSelectNoneId, u"Select none", {56, 162, 106, 176}, 0},
        {ControlClass::ePushButton, Win::kIdCancel, u"Cancel", {108, 162, 156, 176}, 0},
    };
    return dialog;
}

bool RunImportListDialog(Win::Dow owner, std::vector<std::u16string>& paths) {
    ImportListController controller;
    Win::ErrorHolder err;
    if (Win::RunModalDialog(owner, ImportListTemplate(), controller, err) != Win::kIdOk)
        return false;
    // After OK the caller's list is replaced as a whole, and is empty when nothing was checked;
    // after any other end it keeps its contents.
    paths = controller.CheckedPaths();
    return true;
}
