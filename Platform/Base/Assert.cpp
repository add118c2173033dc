/*
 * Reports a failed check in a message box and then ends the process, whichever button was pressed.
 */
#include "Platform/Base/Assert.h"

#include <cstdio>
#include <string>

#include "Platform/MessageBox/MessageBox.h"
#include "Platform/Process/ProcessEnd.h"

namespace Platform {

void AssertionFailed(const char* file, int line, const char* condition) {
    char text[1024];
    // A longer text is cut to 1023 characters and stays terminated.
    std::snprintf(text, sizeof text, "%s:%d assertion failure:\n%s", file, line, condition);
    MessageRequest request;
    request.text = std::u16string(text, text + std::char_traits<char>::length(text));
    request.buttons = MessageButtons::eRetryCancel;
    ShowMessage(request);
    EndProcessNow(kAssertionExitCode);
}

}  // namespace Platform
