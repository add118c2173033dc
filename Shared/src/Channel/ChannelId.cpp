/*
 * Converts channel identifiers to eight upper-case hexadecimal digits and back, and builds the
 * channel's file names from them.
 */
#include "Shared/src/Channel/ChannelId.h"

namespace {
constexpr char16_t kDigits[] = u"0123456789ABCDEF";
constexpr std::size_t kDigitCount = 8;

// Lower-case letters are not in the table and give -1.
int DigitValue(char16_t c) {
    for (int value = 0; value < 16; ++value)
        if (kDigits[value] == c)
            return value;
    return -1;
}
}  // namespace

std::u16string ChannelIdText(ChannelId id) {
    std::u16string text(kDigitCount, u'0');
    // Fills from the last digit backwards: 0x1A2B becomes "00001A2B".
    for (int i = 7; i >= 0; --i, id >>= 4)
        text[i] = kDigits[id & 0xF];
    return text;
}

// Accepts the bare digits or digits followed by a dot and any text. 0 stands for failure, so
// "00000000" cannot be told from a bad name.
ChannelId ParseChannelId(std::u16string_view name) {
    if (name.size() < kDigitCount || (name.size() > kDigitCount && name[kDigitCount] != u'.'))
        return 0;
    ChannelId id = 0;
    for (std::size_t i = 0; i < kDigitCount; ++i) {
        int value = DigitValue(name[i]);
        if (value < 0)
            return 0;
        id = (id << 4) | static_cast<ChannelId>(value);
    }
    return id;
}

std::u16string InfoBaseName(ChannelId id) {
    return ChannelIdText(id) + u".info";
}

std::u16string DataBaseName(ChannelId id) {
    return ChannelIdText(id) + u".data";
}
