#pragma once
// What the settings dialog tests share: one window system offscreen for
// the binary, and a fixture that drives the dialogs while they run (steps
// run from the event loop of the innermost dialog), records the message
// boxes and answers the file dialog, with a watchdog that closes a dialog
// left running and fails the test.

#include <gtest/gtest.h>

#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "Platform/MessageBox/MessageBox.h"
#include "TestSupport.h"
#include "WinLib2/Window/Controls.h"
#include "WinLib2/Window/Dialog.h"

namespace chinfo {

struct ShownMessage {
    const void* owner = nullptr;
    std::u16string text;
    std::u16string caption;
    Platform::MessageIcon icon = Platform::MessageIcon::eNone;
};

class DialogDriver : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs step once the loop of the dialog that runs next is going; the
    // step gets that dialog.
    static void WhenRunning(std::function<void(Win::Dow dialog)> step);
    // Controls of a running dialog by identifier.
    static Win::ListView ListOf(Win::Dow dialog, int id);
    static Win::Edit EditOf(Win::Dow dialog, int id);
    static Win::Button ButtonOf(Win::Dow dialog, int id);
    // Presses the done button (OK) of dialog.
    static void PressOk(Win::Dow dialog);
    // Saves a picture of dialog as NAME.png into the folder that
    // LARKVALE_SCREENSHOTS names, when it names one.
    static void Screenshot(Win::Dow dialog, const std::string& name);

    std::vector<ShownMessage> messages;
    // The file dialog's answer; empty means cancelled.
    std::u16string chosenFile;
    std::vector<std::u16string> fileDialogPrompts;
    test::TempFolder folder;

private:
    QTimer _watchdog;
};

}  // namespace chinfo
