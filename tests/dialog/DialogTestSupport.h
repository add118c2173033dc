#pragma once
// What the dialog tests share: the control of a dialog by identifier, a
// dialog controller that records what it is told and lets a test decide
// its answers, and a fixture that drives a dialog while it runs, with a
// watchdog that ends a dialog left running and fails the test.

#include <gtest/gtest.h>

#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "WinLib2/Window/Dialog.h"

namespace DialogTest {

// The control of dialog with identifier id, or null.
QWidget* ControlOf(Win::Dow dialog, int id);

template <class Control>
Control* ControlAs(Win::Dow dialog, int id) {
    return qobject_cast<Control*>(ControlOf(dialog, id));
}

// Every call lands in log as a line; each hook, when set, gives the answer.
class RecordingController : public Win::DialogController {
public:
    std::vector<std::string> log;
    std::function<bool()> onInit;
    std::function<bool(const Win::Notification&)> onControl;
    std::function<bool(int)> onCommand;
    std::function<bool()> onClose;

    bool OnInitDialog() override;
    bool OnClose() override;
    bool OnCommand(int id) override;
    bool OnControl(const Win::Notification& notification) override;
    bool OnSize(int width, int height, int sizeType) override;
    bool OnUserMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;
    void OnDestroy() override;
};

// A handler object that logs into the same log and takes or declines.
class RecordingHandler : public Win::NotificationHandler {
public:
    RecordingHandler(std::vector<std::string>& log, bool takes) : _log(log), _takes(takes) {}
    bool OnNotify(const Win::Notification& notification) override;

private:
    std::vector<std::string>& _log;
    bool _takes;
};

// "control 10 code 0 item -1 sub 0" for a notification.
std::string Describe(const std::string& who, const Win::Notification& notification);

class DialogFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs step once the event loop of the dialog that is opened next runs.
    static void WhenRunning(std::function<void(Win::Dow dialog)> step);
    // Runs the dialog from dialogTemplate without owner and answers its result.
    int Run(const Win::DialogTemplate& dialogTemplate, Win::DialogController& controller,
            Win::Dow owner = {});

private:
    QTimer _watchdog;
};

Win::DialogItem Item(Win::ControlClass control, int id, std::u16string text, Win::Rect rect,
                     unsigned style = 0);

}  // namespace DialogTest
