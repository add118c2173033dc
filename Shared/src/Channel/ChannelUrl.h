#pragma once
// A channel URL as the user typed it, split and brought into the stored
// form "http://" or "https://", host, ":" port when not 0, path. Values
// only; thread-safe. The 8-bit and the 16-bit forms follow the same rules.

#include <cstdint>
#include <string>
#include <string_view>

#include "WinLib2/Text.h"

template <class Char>
struct BasicSplitUrl {
    std::basic_string<Char> prefix;    // through the first "//", e.g. "http://"; may be empty
    std::basic_string<Char> userInfo;  // before the last "@"
    std::basic_string<Char> host;
    std::uint16_t port = 0;        // 0 when absent; written numbers wrap at 16 bits
    std::basic_string<Char> path;  // from the first "/" after the prefix; "/" when absent

    // Whether the prefix equals text, ignoring letter case.
    bool PrefixIs(std::basic_string_view<Char> text) const {
        return Win::EqualNoCase(std::basic_string_view<Char>(prefix), text);
    }
};
using SplitUrl = BasicSplitUrl<char>;
using SplitUrlW = BasicSplitUrl<char16_t>;

SplitUrl SplitChannelUrl(std::string_view typed);
SplitUrlW SplitChannelUrl(std::u16string_view typed);

// The stored form of a typed channel URL: no prefix or "http://" gives
// "http://", "https://" gives "https://" (either in any letter case); user
// information is dropped. Any other prefix yields nothing: the result is
// false and normalized is left as it was.
bool NormalizeChannelUrl(std::string_view typed, std::string& normalized);
bool NormalizeChannelUrl(std::u16string_view typed, std::u16string& normalized);
