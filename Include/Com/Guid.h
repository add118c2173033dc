/*
 * Compares 16-byte identifiers and converts them to and from text. GuidText and ParseGuid share
 * one grouping: Data1, Data2 and Data3 as numbers, then the Data4 bytes in order with a dash after
 * the second. ParseGuid checks length and punctuation before it reads digits, because ReadHex does
 * no bounds check of its own.
 */
#pragma once
// GUID, IID and CLSID with comparison, their registry text form
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", and the standard interface
// identifiers of the protocol handler's interfaces. Plain values; thread-safe.

#include <cstdint>
#include <string>
#include <string_view>

#include "WinLib2/Text.h"

struct GUID {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];

    friend constexpr bool operator==(const GUID& a, const GUID& b) {
        if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3)
            return false;
        for (int i = 0; i < 8; ++i)
            if (a.Data4[i] != b.Data4[i])
                return false;
        return true;
    }
};
// 4 + 2 + 2 + 8 bytes, so there is no padding between or after the fields.
static_assert(sizeof(GUID) == 16);

using IID = GUID;
using CLSID = GUID;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

inline constexpr IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IClassFactory = {0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IInternetBindInfo = {
    0x79EAC9E1, 0xBAF9, 0x11CE, {0x8C, 0x82, 0x00, 0xAA, 0x00, 0x4B, 0xA9, 0x0B}};
inline constexpr IID IID_IInternetProtocolRoot = {
    0x79EAC9E3, 0xBAF9, 0x11CE, {0x8C, 0x82, 0x00, 0xAA, 0x00, 0x4B, 0xA9, 0x0B}};
inline constexpr IID IID_IInternetProtocol = {
    0x79EAC9E4, 0xBAF9, 0x11CE, {0x8C, 0x82, 0x00, 0xAA, 0x00, 0x4B, 0xA9, 0x0B}};
inline constexpr IID IID_IInternetProtocolSink = {
    0x79EAC9E5, 0xBAF9, 0x11CE, {0x8C, 0x82, 0x00, 0xAA, 0x00, 0x4B, 0xA9, 0x0B}};

namespace Com {

namespace Detail {
inline constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";

// Writes the highest digit first and pads with zeros: 0xBAF9 with 4 digits is shifted by 12, 8, 4
// and 0 and gives "BAF9". Bits above the requested digits are dropped.
inline void AppendHex(std::u16string& text, std::uint64_t value, int digits) {
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        text += kHexDigits[(value >> shift) & 0xF];
}

// Reads digits hexadecimal digits at text[at]; false on any other unit.
inline bool ReadHex(std::u16string_view text, std::size_t at, int digits, std::uint64_t& value) {
    // After a failure value holds the digits read so far, so it is meaningful only when the result
    // is true.
    value = 0;
    for (int i = 0; i < digits; ++i) {
        int digit = Win::HexDigitValue(text[at + i]);
        if (digit < 0)
            return false;
        value = (value << 4) | static_cast<std::uint64_t>(digit);
    }
    return true;
}
}  // namespace Detail

// The registry form with upper-case digits, e.g.
// "{79EAC9E4-BAF9-11CE-8C82-00AA004BA90B}".
inline std::u16string GuidText(const GUID& guid) {
    std::u16string text = u"{";
    Detail::AppendHex(text, guid.Data1, 8);
    text += u'-';
    Detail::AppendHex(text, guid.Data2, 4);
    text += u'-';
    Detail::AppendHex(text, guid.Data3, 4);
    text += u'-';
    for (int i = 0; i < 8; ++i) {
        // Bytes 0 and 1 form the fourth group and bytes 2 to 7 the last, as in
        // "8C82-00AA004BA90B".
        if (i == 2)
            text += u'-';
        Detail::AppendHex(text, guid.Data4[i], 2);
    }
    return text + u'}';
}

// Reads the registry form (braces required, digits in either case). Yes
// when text is exactly such a form; guid is all zero otherwise.
inline bool ParseGuid(std::u16string_view text, GUID& guid) {
    guid = GUID{};
    // A dot marks the place of a digit. The loop below compares only braces and dashes; ReadHex
    // then rejects anything at a dot that is not a hexadecimal digit.
    constexpr std::u16string_view kShape = u"{........-....-....-....-............}";
    // The exact length of 38 keeps the fixed offsets below in range: the last byte is read at 35
    // and 36, just before the closing brace at 37.
    if (text.size() != kShape.size())
        return false;
    for (std::size_t i = 0; i < kShape.size(); ++i)
        if (kShape[i] != u'.' && text[i] != kShape[i])
            return false;
    std::uint64_t data1 = 0, data2 = 0, data3 = 0, byte = 0;
    // Fields are gathered here and copied to guid only at the end, so a bad digit late in the text
    // still leaves guid all zero.
    GUID read{};
    if (!Detail::ReadHex(text, 1, 8, data1) || !Detail::ReadHex(text, 10, 4, data2) ||
        !Detail::ReadHex(text, 15, 4, data3))
        return false;
    read.Data1 = static_cast<std::uint32_t>(data1);
    read.Data2 = static_cast<std::uint16_t>(data2);
    read.Data3 = static_cast<std::uint16_t>(data3);
    // Where each byte's two digits start; the step from 22 to 25 skips the dash at 24.
    constexpr std::size_t kByteAt[8] = {20, 22, 25, 27, 29, 31, 33, 35};
    for (int i = 0; i < 8; ++i) {
        if (!Detail::ReadHex(text, kByteAt[i], 2, byte))
            return false;
        read.Data4[i] = static_cast<std::uint8_t>(byte);
    }
    guid = read;
    return true;
}

}  // namespace Com
