#include "tools/kivctl/ChannelIdText.h"

namespace kivctl {

bool ParseChannelIdText(const std::string& text, std::uint32_t& id) {
    if (text.empty() || text.size() > 8)
        return false;
    std::uint32_t value = 0;
    for (char c : text) {
        int digit = (c >= '0' && c <= '9')   ? c - '0'
                    : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                             : -1;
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
