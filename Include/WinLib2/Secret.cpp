/*
 * Converts secrets between plain text and a storable form. Protecting goes from UTF-16 units to
 * bytes, sealed bytes and hexadecimal digits; unprotecting runs the same steps backwards and
 * returns its input unchanged when a step fails.
 */
#include "WinLib2/Secret.h"

#include <optional>

#include "Platform/Protect/DataProtection.h"
#include "WinLib2/Text.h"
#include "WinLib2/Utf16Le.h"

namespace Win {

namespace {

constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";

std::u16string HexText(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size() * 2);
    for (char c : bytes) {
        // Unsigned, so that bytes from 0x80 up give an index of 0 to 15: 0xAF becomes "AF".
        unsigned char byte = static_cast<unsigned char>(c);
        text += kHexDigits[byte >> 4];
        text += kHexDigits[byte & 0x0F];
    }
    return text;
}

// Null for an odd length or a character that is no hexadecimal digit; "3F" gives the single byte
// 0x3F.
std::optional<std::string> HexBytes(std::u16string_view text) {
    if (text.size() % 2 != 0)
        return std::nullopt;
    std::string bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t at = 0; at < text.size(); at += 2) {
        int high = HexDigitValue(text[at]);
        int low = HexDigitValue(text[at + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes += static_cast<char>(high << 4 | low);
    }
    return bytes;
}

}  // namespace

bool TryProtectSecret(std::u16string_view secret, std::u16string& stored) {
    if (secret.empty()) {
        stored.clear();
        return true;
    }
    std::string sealed;
    if (!Platform::ProtectBytes(Utf16LeBytes(secret), sealed))
        return false;
    stored = HexText(sealed);
    return true;
}

std::u16string ProtectSecret(std::u16string_view secret) {
    std::u16string stored;
    // The result may be ignored: on failure stored is still empty.
    TryProtectSecret(secret, stored);
    return stored;
}

std::u16string UnprotectSecret(std::u16string_view stored) {
    std::optional<std::string> sealed = HexBytes(stored);
    std::string plain;
    if (!sealed || !Platform::UnprotectBytes(*sealed, plain))
        return std::u16string(stored);
    // An odd byte count cannot be whole UTF-16 units, so this was not sealed from a text.
    if (plain.size() % 2 != 0)
        return std::u16string(stored);
    return Utf16LeUnits(plain);
}

}  // namespace Win
