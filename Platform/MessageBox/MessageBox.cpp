/*
 * Passes a message box request to an exchangeable function, or prints it to standard error when
 * none is installed. The function sits in one process-wide slot guarded by one mutex:
 * SetMessageShower swaps it, and ShowMessage copies it out before use.
 */
#include "Platform/MessageBox/MessageBox.h"

#include <cstdio>
#include <mutex>

#include "Platform/CodePage/CodePage.h"

namespace Platform {
namespace {

std::mutex& ShowerLock() {
    static std::mutex lock;
    return lock;
}

MessageShower& CurrentShower() {
    static MessageShower shower;
    return shower;
}

MessageAnswer DefaultAnswer(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::eOk:
        case MessageButtons::eOkCancel:
            return MessageAnswer::eOk;
        case MessageButtons::eYesNo:
        case MessageButtons::eYesNoCancel:
            return MessageAnswer::eYes;
        case MessageButtons::eRetryCancel:
            return MessageAnswer::eRetry;
    }
    // Reached only by a value outside the enumeration.
    return MessageAnswer::eOk;
}

MessageAnswer WriteToStandardError(const MessageRequest& request) {
    std::string caption = WideToAnsi(request.caption);
    std::string text = WideToAnsi(request.text);
    if (!caption.empty())
        std::fprintf(stderr, "%s: ", caption.c_str());
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    return DefaultAnswer(request.buttons);
}

}  // namespace

MessageAnswer ShowMessage(const MessageRequest& request) {
    MessageShower shower;
    {
        // The lock covers just the copy. Calling the shower under it would deadlock a shower that
        // itself calls ShowMessage or SetMessageShower, and an open box would hold up other
        // threads. After a swap the old shower may therefore still be running.
        std::lock_guard<std::mutex> guard(ShowerLock());
        shower = CurrentShower();
    }
    return shower ? shower(request) : WriteToStandardError(request);
}

MessageShower SetMessageShower(MessageShower shower) {
    std::lock_guard<std::mutex> guard(ShowerLock());
    MessageShower previous = std::move(CurrentShower());
    CurrentShower() = std::move(shower);
    return previous;
}

}  // namespace Platform
