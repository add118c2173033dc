#include "Kiv/src/Crawler/Refresh.h"

#include "Shared/src/LeadingNumber.h"

Refresh ParseRefresh(std::string_view content) {
    Refresh refresh;
    if (content.find_first_of(";,") != content.npos)
        refresh.delay = static_cast<std::int32_t>(LeadingDecimal(content));
    std::size_t equals = content.rfind('=');
    if (equals == content.npos)
        return refresh;
    std::size_t start = content.find_first_not_of(' ', equals + 1);
    if (start != content.npos)
        refresh.target = content.substr(start);
    return refresh;
}
