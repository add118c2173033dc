#include "Shared/src/Links/NameMatcher.h"

// The names that begin with c stand together in the sorted table; the
// search for them stops at the first name past c.
bool NameMatcher::Begin(std::span<const NamedId> names, char c) {
    char letter = Win::AsciiLower(c);
    std::size_t first = 0;
    while (first < names.size() && names[first].name[0] < letter)
        ++first;
    std::size_t end = first;
    while (end < names.size() && names[end].name[0] == letter)
        ++end;
    _names = names;
    _first = first;
    _end = end;
    _length = first < end ? 1 : 0;
    return first < end;
}
