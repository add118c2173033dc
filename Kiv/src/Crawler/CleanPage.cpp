#include "Kiv/src/Crawler/CleanPage.h"

#include <cstring>
#include <string_view>

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether word (lower case) begins at text; text holds at least its length.
bool BeginsNoCase(const char* text, std::string_view word) {
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (Lower(text[i]) != word[i])
            return false;
    }
    return true;
}

// The first "<" at from or after, but not after last; kNone when there is none.
// Every word looked for begins with "<", so the bytes between are passed over.
std::size_t NextLess(const char* page, std::size_t from, std::size_t last) {
    if (from > last)
        return kNone;
    const void* less = std::memchr(page + from, '<', last - from + 1);
    return less ? static_cast<std::size_t>(static_cast<const char*>(less) - page) : kNone;
}

void Blank(char* page, std::size_t from, std::size_t to) {
    std::memset(page + from, ' ', to - from);
}

// Declarations are looked for up to the sixth-last byte.
void BlankXmlDeclarations(char* page, std::size_t length, std::size_t start) {
    if (length < 6)
        return;
    for (std::size_t i = NextLess(page, start, length - 6); i != kNone;
         i = NextLess(page, i + 1, length - 6)) {
        if (!BeginsNoCase(page + i, "<?xml"))
            continue;
        const void* close = std::memchr(page + i, '>', length - i);
        std::size_t end = close ? static_cast<const char*>(close) - page + 1 : length;
        Blank(page, i, end);
        i = end - 1;
    }
}

// Where the script that begins at from ends: the first "</script>" that
// begins before the ninth-last byte, else there (or at from, when that is later).
std::size_t ScriptEnd(const char* page, std::size_t from, std::size_t lastEnd) {
    if (from >= lastEnd)
        return from;
    for (std::size_t end = NextLess(page, from, lastEnd - 1); end != kNone;
         end = NextLess(page, end + 1, lastEnd - 1)) {
        if (BeginsNoCase(page + end, "</script>"))
            return end;
    }
    return lastEnd;
}

// Scripts are looked for up to the eighth-last byte, their end up to the
// ninth-last; the nine bytes from there go with the script.
void BlankScripts(char* page, std::size_t length, std::size_t start) {
    if (length < 8)
        return;
    std::size_t lastEnd = length >= 9 ? length - 9 : 0;
    for (std::size_t i = NextLess(page, start, length - 8); i != kNone;
         i = NextLess(page, i + 1, length - 8)) {
        if (!BeginsNoCase(page + i, "<script"))
            continue;
        std::size_t end = ScriptEnd(page, i, lastEnd);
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
