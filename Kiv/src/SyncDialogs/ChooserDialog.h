#pragma once
// The synchronization chooser (dialog 106), drawn entirely by the program:
// which channels to synchronize (due, checked or all) and whether images
// and files are forced on or off for the run. It starts from the options
// given to it; "Synchronize" (1054) ends it with OK, "Cancel" (1055) with
// Cancel. User-interface thread only.

#include <array>
#include <string>

#include "Kiv/src/Sync/SyncOptions.h"
#include "Kiv/src/SyncDialogs/ChooserPictures.h"
#include "Kiv/src/SyncDialogs/ChooserState.h"
#include "WinLib2/Window/Dialog.h"

class ChooserDialog : public Win::DialogController {
public:
    // Loads the pictures.
    explicit ChooserDialog(const SyncOptions& options);

    // The options as the dialog has them now.
    const SyncOptions& Options() const { return _state.Options(); }

    bool OnInitDialog() override;
    bool OnControl(const Win::Notification& notification) override;

private:
    // The panel under the buttons, then the buttons; false when one could not be made.
    bool MakeWindows();
    void TakeTapAreas();

    ChooserPictures _pictures;
    ChooserState _state;
    std::array<std::u16string, kChooserAreaCount> _texts;
};

// Shows the chooser owned by owner, starting from options; yes when the
// user chose "Synchronize", and options then holds the choice. No for
// Cancel, and when the dialog could not be shown.
bool AskSyncChoice(Win::Dow owner, SyncOptions& options);
