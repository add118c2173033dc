#include "Shared/src/Links/NameMatcher.h"

#include "WinLib2/Text.h"

bool NameMatcher::Begin(std::span<const NamedId> names, char c) {
    _names = names;
    _first = 0;
    _end = names.size();
    _length = 0;
    return Next(c);
}

// Names with a common prefix stand together in the sorted table, from
// _first to _end; those that go on with the same letter stand together
// within them, so the prefix itself never needs comparing.
bool NameMatcher::Next(char c) {
    char letter = Win::AsciiLower(c);
    std::size_t first = _first;
    while (first < _end && (_names[first].name.size() <= _length || _names[first].name[_length] != letter))
        ++first;
    if (first == _end)
        return false;
    std::size_t end = first + 1;
    while (end < _end && _names[end].name.size() > _length && _names[end].name[_length] == letter)
        ++end;
    _first = first;
    _end = end;
    ++_length;
    return true;
}
