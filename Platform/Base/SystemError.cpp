#include "Platform/Base/SystemError.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <string_view>

#include "Platform/Base/OutOfMemory.h"

namespace {

// Installed at start wherever this file is linked (with the code page's
// conversions, which every program of the core library uses).
[[maybe_unused]] const bool kOutOfMemoryHandlerInstalled = [] {
    Platform::InstallOutOfMemoryHandler();
    return true;
}();

}  // namespace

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

void RaiseSystemError(Win::ErrorHolder& err, const char16_t* message) {
    RaiseSystemError(err, message, Platform::LastErrorCode());
}

void RaiseSystemError(Win::ErrorHolder& err, const char16_t* message, int code) {
    std::u16string systemText = code == 0 ? std::u16string() : Platform::SystemErrorText(code);
    Win::SystemException* ex = new (std::nothrow) Win::SystemException(message, systemText);
    if (!ex) {
        Win::RaiseFixedError(err, Win::kNoMemoryForException);
        return;
    }
    err.Take(ex);
}
