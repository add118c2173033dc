/*
 * Turns hexadecimal text into a number, writing id only after the whole text has passed.
 */
#include "tools/kivctl/ChannelIdText.h"

#include "WinLib2/Text.h"

namespace kivctl {

bool ParseChannelIdText(const std::string& text, std::uint32_t& id) {
    // Eight digits fill 32 bits exactly, so the sum below cannot overflow; "1F" gives 1 * 16 + 15
    // = 31.
    if (text.empty() || text.size() > 8)
        return false;
    std::uint32_t value = 0;
    for (char c : text) {
        int digit = Win::HexDigitValue(static_cast<unsigned char>(c));
        if (digit < 0)
            return false;
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    if (value == 0)
        return false;
    id = value;
    return true;
}

}  // namespace kivctl
