/*
 * Passes a command line between two starts through the registry, with a posted message as the
 * signal to read it.
 */
#include "Kiv/src/App/RelayedCommandLine.h"

#include "Kiv/src/App/CommandIds.h"
#include "Platform/WindowMessages/PostMessage.h"
#include "WinLib2/Registry.h"

bool RelayToRunningInstance(const std::u16string& commandLine) {
    if (!Platform::FindWindowByClass(kMainWindowClass))
        return false;
    Win::SimpleKey key;
    // Still yes: a window exists, so this start must end even though its command line is lost.
    if (key.Create(Win::Registry::kLocalMachine, Win::kKivKey) == Win::KeyCreation::eFailed)
        return true;
    // Written before posting, so the receiver finds the new text.
    if (key.SetText(kCommandLineValue, commandLine)) {
        Win::ErrorHolder ignored;
        Platform::PostMessageToClass(kMainWindowClass, {kMsgCommandLineWaiting, 0, 0}, ignored);
    }
    return true;
}

bool ReadRelayedCommandLineValue(std::u16string& line) {
    Win::SimpleKey key;
    if (!key.Open(Win::Registry::kLocalMachine, Win::kKivKey))
        return false;
    return key.QueryText(kCommandLineValue, line);
}
