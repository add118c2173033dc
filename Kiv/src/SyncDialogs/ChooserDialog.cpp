#include "Kiv/src/SyncDialogs/ChooserDialog.h"

#include "Kiv/src/SyncDialogs/ChooserClasses.h"
#include "Kiv/src/SyncDialogs/ChooserLayout.h"
#include "Kiv/src/SyncDialogs/ChooserPanel.h"
#include "Kiv/src/SyncDialogs/PictureButton.h"
#include "Kiv/src/SyncDialogs/SyncDialogTemplates.h"
#include "Kiv/src/SyncDialogs/SyncResources.h"
#include "WinLib2/Window/Maker.h"
#include "WinLib2/Window/Messages.h"

namespace {

template <class Made>
Made* MakeWindow(const char16_t* className, Win::Dow dialog, int id, const Win::Rect& place) {
    Win::UserControlMaker maker(className, dialog, id);
    maker.SetPosition(place);
    Win::ErrorHolder err;
    Win::Controller* made = maker.Create(nullptr, err);
    return err ? nullptr : static_cast<Made*>(made);
}

}  // namespace

ChooserDialog::ChooserDialog(const SyncOptions& options) : _state(options) {}

bool ChooserDialog::OnInitDialog() {
    TakeTapAreas();
    if (!MakeWindows())
        EndDialog(Win::kIdCancel);
    return true;
}

// The areas are the hidden labels' places in the dialog's client area.
void ChooserDialog::TakeTapAreas() {
    std::array<Win::Rect, kChooserAreaCount> areas{};
    const auto& labels = ChooserLayout::Labels();
    for (std::size_t i = 0; i < kChooserAreaCount; ++i) {
        const Win::Dow label = Window().Child(labels[i].id);
        areas[i] = label.WindowRect();
        _texts[i] = label.Text();
    }
    _state.SetAreas(areas);
}

bool ChooserDialog::MakeWindows() {
    using namespace SyncDialogIds;
    Win::ErrorHolder err;
    RegisterChooserClasses(err);
    if (err)
        return false;
    auto* panel =
        MakeWindow<ChooserPanel>(kChooserPanelClass, Window(), kChooserPanel, Window().ClientRect());
    auto* synchronize = MakeWindow<PictureButton>(kPictureButtonClass, Window(), kSynchronizeButton,
                                                  ChooserLayout::kSynchronizeButton);
    auto* cancel =
        MakeWindow<PictureButton>(kPictureButtonClass, Window(), kCancelButton, ChooserLayout::kCancelButton);
    if (!panel || !synchronize || !cancel)
        return false;
    panel->Attach(_state, _pictures, _texts);
    synchronize->SetPictures(_pictures.synchronize, _pictures.synchronizePressed);
    cancel->SetPictures(_pictures.cancel, _pictures.cancelPressed);
    return true;
}

bool ChooserDialog::OnControl(const Win::Notification& notification) {
    if (notification.code != Win::kBnClicked)
        return false;
    if (notification.id == SyncDialogIds::kSynchronizeButton) {
        EndDialog(Win::kIdOk);
        return true;
    }
    if (notification.id == SyncDialogIds::kCancelButton) {
        EndDialog(Win::kIdCancel);
        return true;
    }
    return false;
}

bool AskSyncChoice(Win::Dow owner, SyncOptions& options) {
    ChooserDialog dialog(options);
    Win::ErrorHolder err;
    if (Win::RunModalDialog(owner, ChooserDialogTemplate(), dialog, err) != Win::kIdOk || err)
        return false;
    options = dialog.Options();
    return true;
}
