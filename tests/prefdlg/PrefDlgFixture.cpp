/*
 * Gives a preference dialog test its own registry and a timer that ends dialogs left running, and
 * offers the steps and lookups the tests share. A test hands its step to WhenRunning and then runs
 * the dialog; the step works on the controls from inside the dialog's loop and must close it.
 * Afterwards the Stored functions read back what was saved.
 */
#include "PrefDlgFixture.h"

#include "DialogSteps.h"

#include "WindowSystemEnvironment.h"

#include <QTest>
#include <cstdlib>

#include "WinLib2/Qt/WidgetHandle.h"
#include "WinLib2/Registry.h"
#include "WinLib2/Window/Dialog.h"
#include "WinLib2/Window/Messages.h"
#include "WinLib2/Window/MsgLoop.h"
#include "WinLib2/Window/Shell.h"

namespace prefdlg {

namespace {

// Counted anew after each tick, so two nested dialogs left open take about 30 seconds to close.
constexpr int kWatchdogMilliseconds = 15000;

}  // namespace

PrefDlgFixture::PrefDlgFixture() {
    test::UseRegistryIn(folder);
}

// The watchdog closes the innermost dialog at each tick until none runs.
void PrefDlgFixture::SetUp() {
    _watchdog.setInterval(kWatchdogMilliseconds);
    QObject::connect(&_watchdog, &QTimer::timeout, [] {
        if (const Win::Dow dialog = Win::ActiveModalDialog()) {
            ADD_FAILURE() << "a dialog was still running when the watchdog fired";
            dialog.Post(Win::kWmClose);
        }
    });
    _watchdog.start();
}

void PrefDlgFixture::TearDown() {
    _watchdog.stop();
    // A dialog still active here would receive the next test's step.
    EXPECT_FALSE(Win::ActiveModalDialog());
}

void PrefDlgFixture::WhenRunning(std::function<void(Win::Dow dialog)> step) { test::WhenDialogRuns(std::move(step)); }

void PrefDlgFixture::PressDone(Win::Dow dialog) {
    dialog.Post(Win::kWmCommand, Win::kIdOk);
}

void PrefDlgFixture::Screenshot(Win::Dow dialog, const std::string& name) {
    const char* screenshots = std::getenv("LARKVALE_SCREENSHOTS");
    if (screenshots && *screenshots) {
        EXPECT_TRUE(Win::SaveWindowPicture(dialog, std::string(screenshots) + "/" + name + ".png"));
    }
}

QWidget* PrefDlgFixture::WidgetOf(Win::Dow dialog, int id) {
    return WinQt::ToWidget(dialog.Child(id).Handle());
}

QWidget* PrefDlgFixture::WindowWidget(Win::Dow window) {
    return WinQt::ToWidget(window.Handle());
}

void PrefDlgFixture::TypeText(QWidget* widget, const QString& text) {
    for (const QChar character : text) {
        // The character travels as the event's text, so no key code is needed for it. One outside
        // the basic plane arrives as two events, one per surrogate.
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
}

std::u16string PrefDlgFixture::StoredText(const char16_t* name) {
    Win::SimpleKey key;
    std::u16string text;
    if (!key.Open(Win::Registry::kLocalMachine, Win::kKivKey) || !key.QueryText(name, text)) {
        return u"<none>";
    }
    return text;
}

long long PrefDlgFixture::StoredNumber(const char16_t* name) {
    Win::SimpleKey key;
    std::uint32_t number = 0;
    if (!key.Open(Win::Registry::kLocalMachine, Win::kKivKey) || !key.QueryNumber(name, number)) {
        return -1;
    }
    // The wider return type keeps -1 apart from any stored value: 4294967295 stays positive.
    return number;
}

}  // namespace prefdlg
