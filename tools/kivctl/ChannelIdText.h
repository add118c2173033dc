#pragma once
// Channel identifiers on kivctl's command line: hexadecimal, in any case,
// with or without leading zeros, as a kiv: URL reads them.

#include <cstdint>
#include <string>

namespace kivctl {

// Yes when text is 1 to 8 hexadecimal digits naming an identifier of 1 or more.
bool ParseChannelIdText(const std::string& text, std::uint32_t& id);

}  // namespace kivctl
