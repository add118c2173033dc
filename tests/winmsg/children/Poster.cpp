// Posts window messages to a class from another process.
// Usage: winmsg_Poster CLASS MESSAGE WPARAM LPARAM [MESSAGE WPARAM LPARAM ...]
// Exit code: 0 when every message was posted, 2 when no window of the class
// exists, 3 when a post failed, 4 on bad usage.

#include <cstdlib>
#include <string>

#include "Platform/WindowMessages/PostMessage.h"
#include "WinLib2/Text.h"

int main(int argc, char** argv) {
    if (argc < 5 || (argc - 2) % 3 != 0)
        return 4;
    std::u16string className = Win::ToWide(argv[1]);
    if (!Platform::FindWindowByClass(className))
        return 2;
    for (int i = 2; i + 2 < argc; i += 3) {
        Platform::WindowMessage message;
        message.message = static_cast<std::uint32_t>(std::strtoul(argv[i], nullptr, 10));
        message.wParam = std::strtoull(argv[i + 1], nullptr, 10);
        message.lParam = std::strtoll(argv[i + 2], nullptr, 10);
        Win::ErrorHolder err;
        Platform::PostMessageToClass(className, message, err);
        if (err)
            return 3;
    }
    return 0;
}
