/*
 * Drives a modal dialog from inside its own event loop and records the calls that its controller
 * and handlers receive. A test hands its step to WhenRunning and then calls Run, which does not
 * return until the dialog ends; the queued step runs meanwhile and has to end the dialog. A
 * controller and a handler can write to the same log, which then shows the order of their calls.
 * The watchdog runs from SetUp to TearDown, across every dialog a test opens.
 */
#include "DialogTestSupport.h"

#include "WindowSystemEnvironment.h"

#include "WinLib2/Qt/DialogWidget.h"
#include "WinLib2/Qt/WidgetHandle.h"
#include "WinLib2/Window/MsgLoop.h"

namespace DialogTest {

namespace {

constexpr int kWatchdogMilliseconds = 10000;

}  // namespace

QWidget* ControlOf(Win::Dow dialog, int id) {
    return WinQt::ToWidget(dialog.Child(id).Handle());
}

// The entry is written before the hook is asked, so whatever the hook sets off is logged after it.
// Without a hook the answer is false.
bool RecordingController::OnInitDialog() {
    log.push_back("init");
    return onInit ? onInit() : false;
}

bool RecordingController::OnClose() {
    log.push_back("close");
    return onClose ? onClose() : false;
}

bool RecordingController::OnCommand(int id) {
    log.push_back("command " + std::to_string(id));
    return onCommand ? onCommand(id) : false;
}

bool RecordingController::OnControl(const Win::Notification& notification) {
    log.push_back(Describe("control", notification));
    return onControl ? onControl(notification) : false;
}

bool RecordingController::OnSize(int width, int height, int) {
    log.push_back("size " + std::to_string(width) + "x" + std::to_string(height));
    return true;
}

bool RecordingController::OnUserMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
    log.push_back("user " + std::to_string(message) + " " + std::to_string(wParam) + " " +
                  std::to_string(lParam));
    return true;
}

void RecordingController::OnDestroy() {
    log.push_back("destroy");
}

bool RecordingHandler::OnNotify(const Win::Notification& notification) {
    _log.push_back(Describe("handler", notification));
    return _takes;
}

std::string Describe(const std::string& who, const Win::Notification& notification) {
    return who + " " + std::to_string(notification.id) + " code " + std::to_string(notification.code) +
           " item " + std::to_string(notification.item) + " sub " + std::to_string(notification.subItem);
}

// The timer repeats, so if dialogs are nested each timeout ends the one active at that moment. Run
// then returns -2.
void DialogFixture::SetUp() {
    _watchdog.setInterval(kWatchdogMilliseconds);
    QObject::connect(&_watchdog, &QTimer::timeout, [] {
        ADD_FAILURE() << "a dialog was still running when the watchdog fired";
        if (WinQt::DialogWidget* dialog = WinQt::DialogOf(Win::ActiveModalDialog())) {
            dialog->End(-2);
        }
    });
    _watchdog.start();
}

void DialogFixture::TearDown() {
    _watchdog.stop();
    EXPECT_FALSE(Win::ActiveModalDialog());
}

void DialogFixture::WhenRunning(std::function<void(Win::Dow dialog)> step) {
    // The step is moved into the queued call because the parameter is gone by the time the event
    // loop gets to it. Whatever the step itself holds by reference must live until then.
    QTimer::singleShot(0, [step = std::move(step)] {
        const Win::Dow dialog = Win::ActiveModalDialog();
        ASSERT_TRUE(dialog) << "no dialog runs";
        step(dialog);
    });
}

int DialogFixture::Run(const Win::DialogTemplate& dialogTemplate, Win::DialogController& controller,
                       Win::Dow owner) {
    Win::ErrorHolder err;
    const int result = Win::RunModalDialog(owner, dialogTemplate, controller, err);
    EXPECT_FALSE(err) << QString::fromUtf16(err.Text()).toStdString();
    return result;
}

Win::DialogItem Item(Win::ControlClass control, int id, std::u16string text, Win::Rect rect, unsigned style) {
    Win::DialogItem item;
    item.control = control;
    item.id = id;
    item.text = std::move(text);
    item.rect = rect;
    item.style = style;
    return item;
}

}  // namespace DialogTest
