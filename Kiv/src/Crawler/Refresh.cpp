#include "Kiv/src/Crawler/Refresh.h"

#include "Shared/src/Url/LeadingNumber.h"
#include "WinLib2/Text.h"

namespace {

// The position of the "=" that ends a "url" key ("URL=", "url ="), or npos.
std::size_t UrlKeyEquals(std::string_view content) {
    for (std::size_t at = 0; at + 3 <= content.size(); ++at) {
        if (!Win::EqualNoCase(content.substr(at, 3), std::string_view("url")))
            continue;
        std::size_t equals = content.find_first_not_of(" \t", at + 3);
        if (equals != content.npos && content[equals] == '=')
            return equals;
    }
    return content.npos;
}

}  // namespace

Refresh ParseRefresh(std::string_view content) {
    Refresh refresh;
    if (content.find_first_of(";,") != content.npos)
        refresh.delay = static_cast<std::int32_t>(LeadingDecimal(content));
    // A target with a query holds "=" itself, so the "url" key's "=" is the
    // one that counts; without such a key the last "=" does.
    std::size_t equals = UrlKeyEquals(content);
    if (equals == content.npos)
        equals = content.rfind('=');
    if (equals == content.npos)
        return refresh;
    std::size_t start = content.find_first_not_of(' ', equals + 1);
    if (start != content.npos)
        refresh.target = content.substr(start);
    return refresh;
}
