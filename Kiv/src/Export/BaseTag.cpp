/*
 * Searches forward for each mark in turn and returns without change when one is missing or lies
 * past the head's end; only the first base tag is removed.
 */
#include "Kiv/src/Export/BaseTag.h"

#include "Kiv/src/Export/PageSearch.h"

void RemoveBaseTag(std::string& page) {
    constexpr std::size_t npos = std::string::npos;
    std::size_t head = FindNoCase(page, "<head");
    if (head == npos)
        return;
    std::size_t headEnd = FindNoCase(page, "</head", head);
    if (headEnd == npos)
        return;
    std::size_t base = FindNoCase(page, "<base", head);
    if (base == npos || base > headEnd)
        return;
    std::size_t close = page.find('>', base);
    if (close == npos || close > headEnd)
        return;
    page.erase(base, close + 1 - base);
}
