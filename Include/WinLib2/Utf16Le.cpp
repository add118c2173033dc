/*
 * Converts by shifts and masks, so the result doesn't depend on the machine's byte order.
 */
#include "WinLib2/Utf16Le.h"

namespace Win {

std::string Utf16LeBytes(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

std::u16string Utf16LeUnits(std::string_view bytes) {
    // Rounds down: 5 bytes give 2 units, keeping every index below in range.
    std::u16string text(bytes.size() / 2, u'\0');
    // Without the unsigned casts, a low byte of 0xE9 could sign-extend over the high byte.
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                        static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    return text;
}

}  // namespace Win
