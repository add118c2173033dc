/*
 * Cuts a scheme only where "://" follows it, so "mailto:x" comes back whole.
 */
#include "Shared/src/Url/SchemePrefix.h"

#include "Shared/src/Url/UrlParts.h"

std::string StripValidScheme(std::string_view text) {
    std::size_t length = ExtractScheme(text).size();
    if (length == 0 || text.substr(length, 3) != "://")
        return std::string(text);
    return std::string(text.substr(length + 3));
}
