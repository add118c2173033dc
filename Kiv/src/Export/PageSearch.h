#pragma once
// Searching page bytes without regard to ASCII letter case. Values only;
// thread-safe.

#include <cstddef>
#include <string_view>

// The first position at or after from where word stands, or npos.
std::size_t FindNoCase(std::string_view text, std::string_view word, std::size_t from = 0);

bool BeginsWithNoCase(std::string_view text, std::string_view prefix);
bool StandsAtNoCase(std::string_view text, std::size_t position, std::string_view word);

// Space, tab, line feed, carriage return, vertical tab and form feed.
bool IsPageSpace(char c);
