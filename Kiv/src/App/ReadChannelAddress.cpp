/*
 * Joins prefix and scheme-less URL as bytes, widening only the finished text.
 */
#include "Kiv/src/App/ReadChannelAddress.h"

#include "Shared/src/Url/ChannelPrefix.h"
#include "Shared/src/Url/SchemePrefix.h"
#include "WinLib2/Text.h"

namespace {

std::u16string WidenBytes(const std::string& bytes) {
    std::u16string wide;
    wide.reserve(bytes.size());
    // Going through unsigned char keeps byte 0xE9 at U+00E9; a signed char would extend to U+FFE9.
    for (char byte : bytes)
        wide += static_cast<char16_t>(static_cast<unsigned char>(byte));
    return wide;
}

}  // namespace

std::u16string ReadChannelAddress(ChannelId channel, const std::u16string& startUrl) {
    return WidenBytes("kiv:" + ChannelPrefix(channel) + StripValidScheme(Win::ToNarrow(startUrl)));
}
