/*
 * Runs the dialog on a copy of the settings and copies the result back after OK alone.
 */
#include "Kiv/src/Dialogs/ChInfoDlg.h"

#include "Kiv/src/Dialogs/ChInfoController.h"
#include "WinLib2/Window/Messages.h"

bool RunChannelSettingsDialog(Win::Dow owner, ChannelInfo& settings) {
    ChInfoController controller(settings);
    Win::ErrorHolder err;
    if (Win::RunModalDialog(owner, ChInfoTemplate(), controller, err) != Win::kIdOk)
        return false;
    settings = controller.Settings();
    return true;
}
