#include "Kiv/src/Crawler/CleanPage.h"

#include <cstring>
#include <string_view>

#include "WinLib2/Text.h"

namespace {

// Whether word (lower case) begins at text; text holds at least its length.
bool BeginsNoCase(const char* text, std::string_view word) {
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (AsciiLower(text[i]) != word[i])
            return false;
    }
    return true;
}

void Blank(char* page, std::size_t from, std::size_t to) {
    std::memset(page + from, ' ', to - from);
}

// Declarations are looked for up to the sixth-last byte.
void BlankXmlDeclarations(char* page, std::size_t length, std::size_t start) {
    for (std::size_t i = start; i + 6 <= length; ++i) {
        if (!BeginsNoCase(page + i, "<?xml"))
            continue;
        const void* close = std::memchr(page + i, '>', length - i);
        std::size_t end = close ? static_cast<const char*>(close) - page + 1 : length;
        Blank(page, i, end);
        i = end - 1;
    }
}

// Scripts are looked for up to the eighth-last byte, their end up to the
// ninth-last; the nine bytes from there go with the script.
void BlankScripts(char* page, std::size_t length, std::size_t start) {
    std::size_t lastEnd = length >= 9 ? length - 9 : 0;
    for (std::size_t i = start; i + 8 <= length; ++i) {
        if (!BeginsNoCase(page + i, "<script"))
            continue;
        std::size_t end = i;
        while (end < lastEnd && !BeginsNoCase(page + end, "</script>"))
            ++end;
        end = end + 9 < length ? end + 9 : length;
        Blank(page, i, end);
        i = end - 1;
    }
}

}  // namespace

void CleanPage(char* page, std::size_t length) {
    page[length] = 0;
    const void* first = std::memchr(page, '<', length);
    if (!first)
        return;
    std::size_t start = static_cast<const char*>(first) - page;
    BlankXmlDeclarations(page, length, start);
    BlankScripts(page, length, start);
}
