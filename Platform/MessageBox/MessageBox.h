#pragma once
// The one place where a message box is shown. Programs with a window system
// install their own shower; tests install an answerer to see what was shown
// and to press a button. Without one, the box is written to standard error
// and answered with its default button.

#include <functional>
#include <string>

namespace Platform {

enum class MessageButtons { eOk, eOkCancel, eYesNo, eYesNoCancel, eRetryCancel };
enum class MessageIcon { eNone, eWarning, eError, eQuestion, eInformation };
enum class MessageAnswer { eOk, eCancel, eYes, eNo, eRetry };

struct MessageRequest {
    const void* owner = nullptr;  // the owning window, or null for none
    std::u16string text;
    std::u16string caption;
    MessageButtons buttons = MessageButtons::eOk;
    MessageIcon icon = MessageIcon::eNone;
};

using MessageShower = std::function<MessageAnswer(const MessageRequest&)>;

// Shows a message box and tells which button ended it. Thread-safe.
MessageAnswer ShowMessage(const MessageRequest& request);

// Replaces the shower (null restores the default); returns the previous one.
MessageShower SetMessageShower(MessageShower shower);

}  // namespace Platform
