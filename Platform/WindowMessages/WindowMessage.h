#pragma once
// One posted window message: the number and its two parameters. A value.

#include <cstdint>

namespace Platform {

struct WindowMessage {
    std::uint32_t message = 0;
    std::uint64_t wParam = 0;
    std::int64_t lParam = 0;

    friend bool operator==(const WindowMessage&, const WindowMessage&) = default;
};

}  // namespace Platform
