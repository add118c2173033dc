#pragma once
// Searching page bytes without regard to ASCII letter case. Values only;
// thread-safe.

#include <cstddef>
#include <string_view>

#include "Base/AsciiText.h"

// The first position at or after from where word stands, or npos.
std::size_t FindNoCase(std::string_view text, std::string_view word, std::size_t from = 0);

bool BeginsWithNoCase(std::string_view text, std::string_view prefix);
// Inline, since the export asks it at every place of every page; most
// places differ in the first byte already.
inline bool StandsAtNoCase(std::string_view text, std::size_t position, std::string_view word) {
    if (position > text.size() || text.size() - position < word.size())
        return false;
    // Bytes equal without regard to case are equal with bit 5 set in both.
    if (!word.empty() && (text[position] | 0x20) != (word[0] | 0x20))
        return false;
    return Win::EqualNoCase(text.substr(position, word.size()), word);
}

// Space, tab, line feed, carriage return, vertical tab and form feed.
bool IsPageSpace(char c);
