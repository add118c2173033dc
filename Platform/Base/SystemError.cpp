#include "Platform/Base/SystemError.h"

#include <cerrno>
#include <cstring>
#include <string_view>

namespace Platform {

int LastErrorCode() {
    return errno;
}

void SetLastErrorCode(int code) {
    errno = code;
}

std::u16string SystemErrorText(int code) {
    char buffer[512];
    // GNU strerror_r returns a pointer that may or may not be buffer.
    const char* text = strerror_r(code, buffer, sizeof buffer);
    std::string_view view(text);
    if (view.empty() || view.starts_with("Unknown error"))
        return {};
    // The C library's messages are ASCII; widen them unit by unit.
    return std::u16string(view.begin(), view.end());
}

}  // namespace Platform
