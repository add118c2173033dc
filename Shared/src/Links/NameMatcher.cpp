#include "Shared/src/Links/NameMatcher.h"

#include "WinLib2/Text.h"

bool NameMatcher::Begin(std::span<const NamedId> names, char c) {
    _names = names;
    _first = 0;
    _length = 0;
    return Next(c);
}

// Names with a common prefix stand together in the sorted table, so the
// candidates are the names from _first on while they keep the prefix.
bool NameMatcher::Next(char c) {
    char letter = Win::AsciiLower(c);
    std::string_view prefix = _names.empty() ? std::string_view() : _names[_first].name.substr(0, _length);
    for (std::size_t i = _first; i < _names.size() && _names[i].name.starts_with(prefix); ++i) {
        if (_names[i].name.size() > _length && _names[i].name[_length] == letter) {
            _first = i;
            ++_length;
            return true;
        }
    }
    return false;
}
