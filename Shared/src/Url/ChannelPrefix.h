#pragma once
// The channel prefix that opens the path of every kiv: URL of a stored
// object: "/", the channel identifier as 8 upper-case hexadecimal digits,
// "/" (channel 0x2A gives "/0000002A/"). Thread-safe.

#include <cstdint>
#include <string>

std::string ChannelPrefix(std::uint32_t channel);
