#pragma once
// What the preference dialog tests share: the binary's one window system
// offscreen (WindowSystemEnvironment.h), a registry of each test's own in a temporary folder, and a
// fixture that drives the dialog that runs next from its own event loop,
// with a watchdog that closes dialogs left running and fails the test.

#include <gtest/gtest.h>

#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>

#include "TestSupport.h"
#include "WinLib2/Window/Controls.h"
#include "WinLib2/Window/Dow.h"

namespace prefdlg {

class PrefDlgFixture : public ::testing::Test {
protected:
    PrefDlgFixture();
    void SetUp() override;
    void TearDown() override;

    // Runs step once the loop of the dialog that runs next is going; the
    // step gets that dialog.
    static void WhenRunning(std::function<void(Win::Dow dialog)> step);
    // Presses the shell's done button of dialog (OK).
    static void PressDone(Win::Dow dialog);
    // Saves a picture of dialog as NAME.png into the folder that
    // LARKVALE_SCREENSHOTS names, when it names one.
    static void Screenshot(Win::Dow dialog, const std::string& name);

    // The Qt widget of dialog's control id, for the pen and the keys.
    static QWidget* WidgetOf(Win::Dow dialog, int id);
    static QWidget* WindowWidget(Win::Dow window);
    // Types text into widget key by key, any characters.
    static void TypeText(QWidget* widget, const QString& text);

    // A registry value under Kiv's key as text ("<none>" when missing),
    // a number (-1 when missing).
    static std::u16string StoredText(const char16_t* name);
    static long long StoredNumber(const char16_t* name);

    test::TempFolder folder;

private:
    QTimer _watchdog;
};

}  // namespace prefdlg
