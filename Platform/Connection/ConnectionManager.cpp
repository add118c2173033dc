/*
 * Answers connection requests without any network work: the outcome depends on one environment
 * variable, read anew at each request, and is handed back through status. A failure can be shown
 * to the user as a warning.
 */
#include "Platform/Connection/ConnectionManager.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "Platform/MessageBox/MessageBox.h"

namespace Platform {
namespace {

bool NoWayToConnect() {
    const char* setting = std::getenv("LARKVALE_CONNECTION");
    return setting && std::strcmp(setting, "none") == 0;
}

// Prepends digits from the lowest up, so 0x24 gives "0x24"; the do loop makes zero "0x0".
std::u16string HexText(std::uint32_t value) {
    static const char16_t digits[] = u"0123456789abcdef";
    std::u16string text;
    do {
        text.insert(text.begin(), digits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    return u"0x" + text;
}

}  // namespace

void WaitForConnectionManager() {}

bool ConnectionRequest::EstablishSync(std::chrono::milliseconds, std::uint32_t& status) {
    // A missing path still returns true, so callers must look at status.
    if (NoWayToConnect()) {
        status = kConnectionNoPath;
        return true;
    }
    status = kConnectionConnected;
    _held = true;
    return true;
}

void ConnectionRequest::Release() {
    _held = false;
}

void ReportConnectionError(std::uint32_t status) {
    MessageRequest request;
    request.caption = u"Connection";
    request.text = u"No connection to the Internet could be established (state " + HexText(status) + u").";
    request.icon = MessageIcon::eWarning;
    ShowMessage(request);
}

}  // namespace Platform
