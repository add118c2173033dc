/*
 * Searches page bytes without regard to ASCII letter case: memchr runs quickly to the next
 * candidate place, and StandsAtNoCase then confirms the whole word. Sizes are unsigned, so bounds
 * are compared before they are subtracted.
 */
#include "Kiv/src/Export/PageSearch.h"

#include <cstring>

#include "WinLib2/Text.h"

namespace {

// The first place in [from, end) of c in either letter case, or end.
std::size_t FindLetterNoCase(std::string_view text, char c, std::size_t from, std::size_t end) {
    char lower = Win::AsciiLower(c);
    char upper = lower >= 'a' && lower <= 'z' ? static_cast<char>(lower - 'a' + 'A') : lower;
    // from may equal end after a miss at the last place; memchr then reads nothing and end is
    // returned, which stops the caller's loop.
    const void* found = std::memchr(text.data() + from, lower, end - from);
    std::size_t place = found ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data()) : end;
    if (upper != lower) {
        // Looking only as far as the lower-case hit is enough, since just an earlier upper-case
        // letter can replace it.
        found = std::memchr(text.data() + from, upper, place - from);
        if (found)
            place = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
    }
    return place;
}

}  // namespace

// Only the places of the word's first letter are compared.
std::size_t FindNoCase(std::string_view text, std::string_view word, std::size_t from) {
    // An empty word is found at from itself, even at the very end of the text.
    if (word.empty() || from > text.size() || text.size() - from < word.size())
        return word.empty() && from <= text.size() ? from : std::string_view::npos;
    // In 10 bytes a word of 4 fits at places 0 to 6, so end is 7.
    std::size_t end = text.size() - word.size() + 1;  // the places where word fits
    for (std::size_t position = FindLetterNoCase(text, word[0], from, end); position < end;
         position = FindLetterNoCase(text, word[0], position + 1, end)) {
        if (StandsAtNoCase(text, position, word))
            return position;
    }
    return std::string_view::npos;
}

bool BeginsWithNoCase(std::string_view text, std::string_view prefix) {
    return StandsAtNoCase(text, 0, prefix);
}

bool IsPageSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
