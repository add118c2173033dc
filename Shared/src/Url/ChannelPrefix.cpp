/*
 * Fills a fixed-width template with the channel's hexadecimal digits, lowest digit first, from the
 * right.
 */
#include "Shared/src/Url/ChannelPrefix.h"

std::string ChannelPrefix(std::uint32_t channel) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string prefix = "/00000000/";
    for (int i = 8; i >= 1; --i, channel >>= 4)
        prefix[i] = kDigits[channel & 0xF];
    return prefix;
}
