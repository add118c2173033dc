/*
 * Sets up and takes down what a dialog test needs around it. SetUp replaces the message box and
 * the file dialog with handlers that record each request and answer at once, so neither can block
 * a step, and then starts the watchdog. TearDown undoes this in turn.
 */
#include "DialogDriver.h"

#include "DialogSteps.h"

#include "WindowSystemEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "WinLib2/Window/Messages.h"
#include "WinLib2/Window/MsgLoop.h"
#include "WinLib2/Window/Shell.h"

namespace chinfo {

namespace {

constexpr int kWatchdogMilliseconds = 10000;

}  // namespace

void DialogDriver::SetUp() {
    test::UseRegistryIn(folder);
    Platform::SetMessageShower([this](const Platform::MessageRequest& request) {
        messages.push_back({request.owner, request.text, request.caption, request.icon});
        return Platform::MessageAnswer::eOk;
    });
    Win::SetFileDialogAnswerer([this](std::u16string_view prompt, std::vector<std::u16string>& answer) {
        fileDialogPrompts.emplace_back(prompt);
        if (chosenFile.empty())
            return false;
        answer = {chosenFile};
        return true;
    });
    _watchdog.setInterval(kWatchdogMilliseconds);
    // The timer repeats, and each firing closes only the innermost dialog, so nested dialogs end
    // one after the other, 10 seconds apart.
    QObject::connect(&_watchdog, &QTimer::timeout, [] {
        ADD_FAILURE() << "a dialog was still running when the watchdog fired";
        if (Win::Dow dialog = Win::ActiveModalDialog())
            dialog.Post(Win::kWmClose);
    });
    _watchdog.start();
}

void DialogDriver::TearDown() {
    _watchdog.stop();
    EXPECT_FALSE(Win::ActiveModalDialog());
    // Both handlers capture this fixture, so they must be gone before it is destroyed.
    Platform::SetMessageShower(nullptr);
    Win::SetFileDialogAnswerer(nullptr);
}

void DialogDriver::WhenRunning(std::function<void(Win::Dow dialog)> step) { test::WhenDialogRuns(std::move(step)); }

Win::ListView DialogDriver::ListOf(Win::Dow dialog, int id) {
    return Win::ListView(dialog.Child(id).Handle());
}

Win::Edit DialogDriver::EditOf(Win::Dow dialog, int id) {
    return Win::Edit(dialog.Child(id).Handle());
}

Win::Button DialogDriver::ButtonOf(Win::Dow dialog, int id) {
    return Win::Button(dialog.Child(id).Handle());
}

void DialogDriver::PressOk(Win::Dow dialog) {
    ButtonOf(dialog, Win::kIdOk).Click();
}

void DialogDriver::Screenshot(Win::Dow dialog, const std::string& name) {
    const char* screenshots = std::getenv("LARKVALE_SCREENSHOTS");
    if (!screenshots || !std::filesystem::is_directory(screenshots))
        return;
    // Lets outstanding painting finish first, so the picture shows the current state.
    Win::ProcessPendingMessages();
    EXPECT_TRUE(
        Win::SaveWindowPicture(dialog, (std::filesystem::path(screenshots) / (name + ".png")).string()));
}

}  // namespace chinfo
