/*
 * Shows a channel's options as rows of a two-column list and lets the user change them there. A
 * click on a row goes to Tap, which lets the option handle it or puts the one shared edit control
 * over the value cell; Commit parses the text back into the option. _editIndex links these steps:
 * it is the edited row, or -1 when nothing is edited. Changes stay in the options until Ok writes
 * them into _settings and ends the dialog.
 */
#include "Kiv/src/Dialogs/ChInfoController.h"

#include "Kiv/src/Dialogs/ChInfoDlg.h"
#include "Kiv/src/Dialogs/ExpiryDlg.h"
#include "Kiv/src/Dialogs/UrlDlg.h"
#include "Kiv/src/Dialogs/WarningBox.h"
#include "Shared/src/Channel/ChannelTextFile.h"
#include "WinLib2/Window/Messages.h"
#include "WinLib2/Window/Shell.h"

namespace {

constexpr int kValueColumn = 1;
// Where the buttons sit above the dialog's bottom edge, and the list above them.
constexpr int kButtonsGap = 5;
constexpr int kListGap = 4;

}  // namespace

Win::DialogTemplate ChInfoTemplate() {
    using Win::ControlClass;
    Win::DialogTemplate dialog;
    dialog.id = kChInfoDialogId;
    dialog.title = u"Larkvale";
    dialog.rect = {0, 0, 160, 180};
    // The editor comes after the list, so that it lies above it.
    dialog.items = {
        {ControlClass::eListView, kOptionListId, u"", {0, 14, 160, 160}, 0},
        {ControlClass::eEdit, kOptionEditorId, u"", {0, 0, 80, 10}, Win::kStyleHidden},
        {ControlClass::ePushButton, kImportSettingsId, u"Import channel settings...", {2, 164, 108, 176}, 0},
        {ControlClass::ePushButton, Win::kIdCancel, u"Cancel", {112, 164, 158, 176}, 0},
    };
    return dialog;
}

// _settings keeps the whole channel, including what no option shows; _options is the editable part
// made from it.
ChInfoController::ChInfoController(const ChannelInfo& settings)
    : _settings(settings), _options(std::make_unique<ChannelOptions>(settings)) {}

Win::ListView ChInfoController::List() const {
    return Win::ListView(Window().Child(kOptionListId).Handle());
}

Win::Edit ChInfoController::Editor() const {
    return Win::Edit(Window().Child(kOptionEditorId).Handle());
}

bool ChInfoController::OnInitDialog() {
    Win::InitDialog(Window(), true, true);
    Window().SetText(u"Larkvale");
    Win::ListView list = List();
    list.SetFullRowSelect(true);
    // Both columns must exist before SizeColumns sets their widths and FillList writes the value
    // texts.
    list.InsertColumn(0, u"Option", 0);
    list.InsertColumn(1, u"Value", 0);
    Layout(Window().ClientRect().Height());
    SizeColumns();
    FillList();
    return true;
}

// W is the list's width less a vertical scroll bar and 2 pixels: the values
// get half of it, the labels the rest.
void ChInfoController::SizeColumns() {
    Win::ListView list = List();
    // With a client width of 220 and a scroll bar of 15, 203 pixels remain: 102 for the labels and
    // 101 for the values. The scroll bar's width is left free so that its appearance does not
    // cover the values.
    const int width = list.ClientRect().Width() - Win::ListView::ScrollBarWidth() - 2;
    list.SetColumnWidth(0, width - width / 2);
    list.SetColumnWidth(1, width / 2);
}

void ChInfoController::FillList() {
    Win::ListView list = List();
    for (int row = 0; row < ChannelOptions::kCount; ++row) {
        const Option& option = _options->At(row);
        list.InsertItem(row, option.Label());
        list.SetItemText(row, kValueColumn, option.ShownText());
    }
}

bool ChInfoController::OnCommand(int id) {
    if (id != Win::kIdOk)
        return false;
    Ok();
    return true;
}

bool ChInfoController::OnControl(const Win::Notification& notification) {
    if (notification.id == kOptionListId && notification.code == Win::kNmClick) {
        // A click beside the rows carries no valid item; it counts as handled but changes nothing.
        if (notification.item >= 0 && notification.item < ChannelOptions::kCount)
            Tap(notification.item);
        return true;
    }
    if (notification.code != Win::kBnClicked)
        return false;
    if (notification.id == kImportSettingsId) {
        Import();
        return true;
    }
    if (notification.id == Win::kIdCancel) {
        // Any result other than kIdOk makes the caller drop the edits.
        EndDialog(0);
        return true;
    }
    return false;
}

bool ChInfoController::OnSize(int /*width*/, int height, int /*sizeType*/) {
    Layout(height);
    return true;
}

void ChInfoController::Tap(int row) {
    // A click during an edit just finishes that edit; the clicked row needs another click. If the
    // text is refused, the same row stays in edit.
    if (_editIndex >= 0) {
        if (!Commit())
            ResumeEditing();
        return;
    }
    // Yes means that the option dealt with the tap itself, perhaps by asking through this object
    // as its host, so the cell is refreshed. Otherwise its value is typed in.
    if (_options->At(row).Tap(*this)) {
        List().SetItemText(row, kValueColumn, _options->At(row).ShownText());
        return;
    }
    StartEditing(row);
}

void ChInfoController::StartEditing(int row) {
    const Option& option = _options->At(row);
    // Set before PlaceEditor, which takes the row from it.
    _editIndex = row;
    Win::Edit editor = Editor();
    PlaceEditor();
    editor.SetReadOnly(false);
    // One edit control serves all the options, so the password character and the digits-only state
    // are set anew for every edit; otherwise those of the previous option would remain.
    editor.SetPasswordChar(option.IsSecret() ? u'*' : 0);
    editor.SetDigitsOnly(option.IsNumeric());
    editor.SetText(option.DisplayText());
    editor.SelectAll();
    editor.SetModified(false);
    editor.Show();
    editor.SetFocus();
}

// Over the value cell, one pixel taller at the top and at the bottom.
void ChInfoController::PlaceEditor() {
    Win::ListView list = List();
    // The cell is relative to the list and the editor is a child of the dialog, so the list's own
    // place is added.
    const Win::Rect cell = list.SubItemRect(_editIndex, kValueColumn);
    const Win::Rect place = list.WindowRect();
    Editor().Move({place.left + cell.left, place.top + cell.top - 1, place.left + cell.right,
                   place.top + cell.bottom + 1});
}

bool ChInfoController::Commit() {
    if (_editIndex < 0)
        return true;
    Option& option = _options->At(_editIndex);
    Win::Edit editor = Editor();
    Win::ErrorHolder err;
    option.Parse(editor.Text(), err);
    // After a refusal _editIndex and the editor stay as they are, so the user can correct the
    // text.
    if (err) {
        ShowInvalidValue(err);
        return false;
    }
    // The option's own form of the value replaces what was typed, in the editor and in the list.
    editor.SetText(option.DisplayText());
    List().SetItemText(_editIndex, kValueColumn, option.ShownText());
    editor.Hide();
    _editIndex = -1;
    return true;
}

void ChInfoController::ResumeEditing() {
    List().SelectItem(_editIndex);
    Editor().SetFocus();
}

void ChInfoController::Ok() {
    // During an edit, OK takes over the text and leaves the dialog open; it closes with the next
    // OK, once nothing is edited.
    if (_editIndex >= 0) {
        Commit();
        return;
    }
    if (_options->Name().empty()) {
        ShowWarning(Window(), u"Please specify channel name.", u"Invalid value");
        return;
    }
    if (_options->Url().empty()) {
        ShowWarning(Window(), u"Please specify channel URL", u"Invalid value");
        return;
    }
    // The one place where the options reach _settings; until here they have changed nothing
    // outside _options.
    _options->WriteTo(_settings);
    EndDialog(Win::kIdOk);
}

// The file's settings replace the options; the dialog's own settings keep
// what a settings file does not hold until OK writes the options back.
void ChInfoController::Import() {
    // An open edit must end first: its row index would otherwise point into the options that
    // replace these.
    if (!Commit()) {
        ResumeEditing();
        return;
    }
    std::u16string path;
    if (!Win::AskOpenFile(Window(), u"Channel info (*.kiv)", u"*.kiv", path))
        return;
    ChannelInfo imported;
    Win::ErrorHolder err;
    ReadChannelTextFile(path, imported, err);
    if (err) {
        // A file that cannot be read ends the whole dialog as Cancel does, and the edits made so
        // far are lost with it.
        EndDialog(0);
        return;
    }
    List().DeleteAllItems();
    _options = std::make_unique<ChannelOptions>(imported);
    FillList();
}

// The buttons keep their horizontal places 5 pixels above the bottom, the
// list ends 4 pixels above them, and the editor follows its cell.
void ChInfoController::Layout(int height) {
    Win::Dow import = Window().Child(kImportSettingsId);
    Win::Dow cancel = Window().Child(Win::kIdCancel);
    // With a height of 300 and buttons 20 high, the buttons start at 300 - 5 - 20 = 275 and the
    // list ends at 271.
    const int buttonsTop = height - kButtonsGap - import.WindowRect().Height();
    for (Win::Dow button : {import, cancel}) {
        const Win::Rect place = button.WindowRect();
        button.Move({place.left, buttonsTop, place.right, buttonsTop + place.Height()});
    }
    Win::ListView list = List();
    const Win::Rect place = list.WindowRect();
    list.Move({place.left, place.top, place.right, buttonsTop - kListGap});
    // A shorter list may hide the focused row, so it is scrolled into view. The editor is placed
    // after that, because scrolling moves the cell it has to cover.
    if (list.FocusedItem() >= 0)
        list.EnsureVisible(list.FocusedItem());
    if (_editIndex >= 0)
        PlaceEditor();
}

bool ChInfoController::AskUrl(std::u16string& text) {
    return AskChannelUrl(Window(), text);
}

bool ChInfoController::AskExpiry(ExpireInfo& rule) {
    return AskExpiryRule(Window(), rule);
}

void ChInfoController::ShowInvalidValue(const Win::ErrorHolder& err) {
    ShowWarning(Window(), err.Text(), u"Invalid value");
}
