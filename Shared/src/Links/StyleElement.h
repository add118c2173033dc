#pragma once
// Finding the text of style elements in a whole page, for the rewriters
// that replace the references in it: the text between a "<style" tag's
// ">" and the next "</style" (letter case ignored). Values only;
// thread-safe.

#include <cstddef>
#include <string_view>

struct StyleElementText {
    std::size_t begin = std::string_view::npos;  // npos: no element
    std::size_t end = std::string_view::npos;
    bool Found() const { return begin != std::string_view::npos; }
};

// The first style element at or after from whose "<style" is followed by
// white space, "/" or ">" and which is closed; nothing when there is none.
StyleElementText FindStyleElement(std::string_view page, std::size_t from);
