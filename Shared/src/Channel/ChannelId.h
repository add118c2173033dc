#pragma once
// Channel identifiers: 32-bit numbers, 1 or greater, unique in the data
// folder, written as exactly 8 upper-case hexadecimal digits.

#include <cstdint>
#include <string>
#include <string_view>

using ChannelId = std::uint32_t;

// The 8-digit form, with leading zeros (channel 26 is "0000001A").
std::u16string ChannelIdText(ChannelId id);
// The identifier a file name starts with: its 8-digit form followed by the
// end or a dot. Any other name gives 0, so that a file whose name is not one
// the store makes is never taken for another channel's file.
ChannelId ParseChannelId(std::u16string_view name);

// Base names in the data folder: "0000001A.info" and "0000001A.data".
std::u16string InfoBaseName(ChannelId id);
std::u16string DataBaseName(ChannelId id);
